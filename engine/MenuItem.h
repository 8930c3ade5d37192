#pragma once
#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

// Something a menu can tap. A plain item draws nothing: it is an invisible tappable rectangle of
// its content size. Items are centred on their position (anchor 0.5, 0.5) unless told otherwise.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }
    static MenuItem* create(Callback callback = {});
    static MenuItem* create(const Size& size, Callback callback);
    bool initWithCallback(Callback callback);
    const char* typeName() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A tap ended on the item: calls back with the item as the sender when enabled.
    virtual void activate();
    // The finger came onto the item / left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Whether a screen point lies on the item's rectangle, wherever the item sits in the tree.
    bool containsWorldPoint(Vec2 worldPoint) const;

    void describe(PropertyList& out) const override;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by image nodes (sprites, colour layers, any node): the normal one, one while the
// finger is on the item, and one while it is disabled; a missing selected or disabled image
// leaves the normal one showing. The images are children of the item at its lower-left corner,
// behind any other children (captions); the item takes the normal image's size.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);
    const char* typeName() const override { return "MenuItemSprite"; }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void replaceImage(Node*& slot, Node* image);
    void showCurrentImage();

    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// A sprite item from image files or from sprite-frame names; an empty name means no image.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     const std::string& disabledFrame,
                                                     Callback callback);
    const char* typeName() const override { return "MenuItemImage"; }
};

}  // namespace engine
