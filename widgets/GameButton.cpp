/*
 * Turns a style number into a menu item: the number picks a row of pictures and caption placement,
 * init builds the item and its caption from that row, and the two upgrade styles go on to a value
 * label and an optional icon. buttonStyle and fontSize are stored before anything is built because
 * addUpgradeParts reads them. A label that cannot be made ends init with false.
 */
#include "widgets/GameButton.h"

#include <iterator>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "widgets/TextLabel.h"

namespace {

// One row of the look table. The caption is a child of the button, so its origin is measured
// within the button, not on the screen.
struct ButtonLook {
    const char* normal;
    const char* disabled;  // null: the normal image stays when disabled
    engine::Size captionBox;
    engine::Vec2 captionOrigin;  // lower-left corner of the caption box
};

// For style numbers outside the table. Its null normal picture is what makes init log the number
// and use an empty sprite.
constexpr ButtonLook kDefaultLook{nullptr, nullptr, {262, 40}, {13, 20}};

// By style number, 1 first.
constexpr ButtonLook kLooks[] = {
    {"button_yellow.png", nullptr, {262, 40}, {13, 20}},
    {"button_blue.png", nullptr, {262, 40}, {13, 20}},
    {"button_green.png", "button_purple.png", {111, 28}, {14, 189}},
    {"button_purple.png", nullptr, {111, 28}, {14, 189}},
    {"tab_yellow.png", nullptr, {104, 40}, {12, 20}},
    {"tab_blue.png", nullptr, {104, 40}, {12, 20}},
    {"button_rv_purple.png", nullptr, {204, 39}, {13, 21}},
};

// The upgrade's value and price fill the dark panel of the button's picture.
constexpr engine::Size kValueBox{119, 62};
constexpr engine::Vec2 kValueOrigin{10, 24};

// Style 1 reads index 0 and style 7 index 6, while 0 and 8 fall back to the default. The rows must
// therefore keep the order of GameButton::Style.
const ButtonLook& lookFor(int style) {
    if (style < 1 || style > static_cast<int>(std::size(kLooks))) return kDefaultLook;
    return kLooks[style - 1];
}

bool isUpgrade(int style) {
    return style == GameButton::kUpgradeOpen || style == GameButton::kUpgradeShut;
}

}  // namespace

GameButton* GameButton::createGameButton(int style, const std::string& text, int fontSize,
                                         const std::string& icon) {
    return engine::createAutoreleased<GameButton>(style, text, fontSize, icon);
}

bool GameButton::init(int style, const std::string& text, int size, const std::string& icon) {
    buttonStyle = style;
    fontSize = size;
    const ButtonLook& look = lookFor(style);
    if (!look.normal) engine::logf("game button: no look for style %d", style);
    engine::Sprite* normal = look.normal ? engine::Sprite::createWithSpriteFrameName(look.normal)
                                         : engine::Sprite::create();
    // Only style 3 names a disabled picture, and it is the one style 4 shows normally, so a
    // disabled open upgrade takes on the shut one's picture.
    engine::Sprite* disabled =
        look.disabled ? engine::Sprite::createWithSpriteFrameName(look.disabled) : nullptr;
    if (!initWithNormalSprite(normal, nullptr, disabled, [this](engine::Ref*) { menuPressed(); }))
        return false;
    setScale(1.0f);

    TextStyle caption;
    caption.size = static_cast<float>(size);
    caption.box = look.captionBox;
    caption.outline = 2;
    caption.anchor = {0, 0};
    if (style == kUpgradeShut) caption.color = kGreyText;
    titleLabel = makeTextLabel(text, caption);
    if (!titleLabel) return false;
    titleLabel->setPosition(look.captionOrigin);
    addChild(titleLabel);
    return !isUpgrade(style) || addUpgradeParts(icon);
}

// Runs after the item has its picture, because the icon is placed by the button's content size.
// The value label starts empty, and an empty icon name is no failure: iconSprite just stays null.
bool GameButton::addUpgradeParts(const std::string& icon) {
    TextStyle value;
    value.size = static_cast<float>(fontSize);
    value.box = kValueBox;
    value.outline = 2;
    value.anchor = {0, 0};
    value.color = buttonStyle == kUpgradeOpen ? kGoldText : kGreyText;
    valueLabel = makeTextLabel("", value);
    if (!valueLabel) return false;
    valueLabel->setPosition(kValueOrigin);
    addChild(valueLabel);

    if (icon.empty()) return true;
    iconSprite = engine::Sprite::createWithSpriteFrameName(icon);
    const engine::Size& size = getContentSize();
    // Centred across and six tenths of the way up: on a picture 200 high the icon sits at 120.
    iconSprite->setPosition(0.5f * size.width, 0.6f * size.height);
    addChild(iconSprite);
    return true;
}

void GameButton::describe(engine::PropertyList& out) const {
    MenuItemSprite::describe(out);
    out.emplace_back("style", static_cast<double>(buttonStyle));
    // titleLabel is null until init has made it, so a button without one reports an empty caption.
    out.emplace_back("caption", titleLabel ? titleLabel->getString() : std::string());
}
