/*
 * Implements tappable items: a bare one with a callback, one that shows a node per state, and one
 * that makes those nodes from image files or sprite frames. The base class only stores the enabled
 * and selected flags; the sprite kind picks the visible image again after each change. Image nodes
 * are children of the item, with a slot pointing to each. The normal image also sets the content
 * size, which is the area that takes taps.
 */
#include "engine/MenuItem.h"

#include "engine/Sprite.h"

namespace engine {
namespace {

// Images sit behind the item's other children, whatever order they arrive in.
constexpr int kImageZ = -1;

// Returns the new item autoreleased, or null if init fails. init runs before build returns, so the
// callers' lambdas can capture arguments by reference and move from them.
template <class Item, class Init>
Item* build(Init init) {
    auto* item = new Item();
    if (!init(item)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

// An empty name yields null, which leaves that state's slot without an image.
Node* spriteFromFile(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

Node* spriteFromFrame(const std::string& frame) {
    return frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

// ---- MenuItem ----

MenuItem* MenuItem::create(Callback callback) {
    return build<MenuItem>(
        [&](MenuItem* item) { return item->initWithCallback(std::move(callback)); });
}

MenuItem* MenuItem::create(const Size& size, Callback callback) {
    MenuItem* item = create(std::move(callback));
    // With no image to take a size from, this size alone sets the tappable area.
    if (item) item->setContentSize(size);
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item, or replace its own callback.
    RefPtr<MenuItem> keepAlive(this);
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    // The point is taken into the item's own space, so the test follows the item's position and
    // scale.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

void MenuItem::describe(PropertyList& out) const {
    out.emplace_back("enabled", enabled_);
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    return build<MenuItemSprite>([&](MenuItemSprite* item) {
        return item->initWithNormalSprite(normal, selected, disabled, std::move(callback));
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// slot refers to the item's own member. The old image is removed before the slot is overwritten,
// since the slot is what finds it. A null image just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image, kImageZ);
    }
    // An image may be swapped while the item is selected or disabled, so visibility is worked out
    // again.
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // Without a normal image the size falls to zero. Passing the same node again keeps the
    // children but takes up its present size.
    setContentSize(image ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image);
}

void MenuItemSprite::selected() {
    // The flag must change first, as showCurrentImage reads it.
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemSprite::showCurrentImage() {
    // A state without its own image falls back to the normal one: disabled with no disabled image
    // makes both flags false, so normal shows. Disabled wins over selected, whose flag is kept and
    // shows again once the item is enabled.
    bool showDisabled = !isEnabled() && disabledImage_;
    bool showSelected = isEnabled() && isSelected() && selectedImage_;
    if (normalImage_) normalImage_->setVisible(!showDisabled && !showSelected);
    if (selectedImage_) selectedImage_->setVisible(showSelected);
    if (disabledImage_) disabledImage_->setVisible(showDisabled);
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return build<MenuItemImage>([&](MenuItemImage* item) {
        return item->initWithNormalSprite(spriteFromFile(normalFile), spriteFromFile(selectedFile),
                                          spriteFromFile(disabledFile), std::move(callback));
    });
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                         const std::string& selectedFrame,
                                                         const std::string& disabledFrame,
                                                         Callback callback) {
    return build<MenuItemImage>([&](MenuItemImage* item) {
        return item->initWithNormalSprite(spriteFromFrame(normalFrame),
                                          spriteFromFrame(selectedFrame),
                                          spriteFromFrame(disabledFrame), std::move(callback));
    });
}

}  // namespace engine
