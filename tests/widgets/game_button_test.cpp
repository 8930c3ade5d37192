/*
 * Pins down how each button style looks and how a button reacts to a tap. One table holds the
 * expected images, caption box and labels for the seven styles, and a single loop builds a button
 * per row and compares it. The other tests take up what the table leaves out: the value label and
 * icon of the upgrade styles, the disabled look, shrinking captions and the tap handler. Only the
 * tap test puts its button into a menu in the scene, since the rest read properties that are there
 * right after creation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "tests/widgets/UiFixture.h"
#include "widgets/GameButton.h"

namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

class GameButtonTest : public UiFixture {};

// The frame name of an image, or an empty string when the image is null or not a sprite:
// dynamic_cast gives null in both cases. The table relies on this, using "" for a style without a
// disabled image.
std::string frameOf(engine::Node* image) {
    auto* sprite = dynamic_cast<engine::Sprite*>(image);
    return sprite ? sprite->getSpriteFrameName() : std::string();
}

// What one style must look like. The caption box is placed by its lower left corner, in the
// button's own coordinates.
struct StyleCase {
    int style;
    const char* normal;
    const char* disabled;
    // The area the caption must stay within; longer text is shrunk to it.
    Size captionBox;
    Vec2 captionOrigin;
    // Whether the style has a second label for a value, as the two upgrade styles 3 and 4 do.
    bool valueLabel;
    Color4B captionColour;
};

TEST_F(GameButtonTest, EachStyleHasItsImagesCaptionBoxAndLabels) {
    const Color4B white{255, 255, 255, 255}, grey{166, 166, 166, 255};
    // Style 3 falls back to the purple image when disabled, which is the normal image of style 4.
    // Only these two have a value label, and only style 4 has a grey caption.
    const StyleCase cases[] = {
        {1, "button_yellow.png", "", {262, 40}, {13, 20}, false, white},
        {2, "button_blue.png", "", {262, 40}, {13, 20}, false, white},
        {3, "button_green.png", "button_purple.png", {111, 28}, {14, 189}, true, white},
        {4, "button_purple.png", "", {111, 28}, {14, 189}, true, grey},
        {5, "tab_yellow.png", "", {104, 40}, {12, 20}, false, white},
        {6, "tab_blue.png", "", {104, 40}, {12, 20}, false, white},
        {7, "button_rv_purple.png", "", {204, 39}, {13, 21}, false, white},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.style);
        GameButton* button = GameButton::createGameButton(c.style, "PLAY", 30, "");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->buttonStyle, c.style);
        EXPECT_EQ(frameOf(button->getNormalImage()), c.normal);
        EXPECT_EQ(frameOf(button->getDisabledImage()), c.disabled);
        EXPECT_EQ(button->getSelectedImage(), nullptr);
        // The button is as large as its image.
        EXPECT_EQ(button->getContentSize(), button->getNormalImage()->getContentSize());
        // Without this, two empty sizes would also pass the comparison above.
        EXPECT_GT(button->getContentSize().width, 0);
        // The caption box lies on the picture.
        const Size& art = button->getContentSize();
        // For style 3 this asks for a picture at least 14 + 111 = 125 wide and 189 + 28 = 217
        // high.
        EXPECT_LE(c.captionOrigin.x + c.captionBox.width, art.width);
        EXPECT_LE(c.captionOrigin.y + c.captionBox.height, art.height);

        engine::Label* caption = button->titleLabel;
        EXPECT_EQ(caption->getString(), "PLAY");
        EXPECT_EQ(caption->getDimensions(), c.captionBox);
        EXPECT_EQ(caption->getPosition(), c.captionOrigin);
        EXPECT_EQ(caption->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(caption->getOverflow(), engine::Label::Overflow::SHRINK);
        EXPECT_EQ(caption->getFontSize(), 30);
        EXPECT_EQ(caption->getTextColor(), c.captionColour);
        // Compares presence with the table, so a value label that should not be there fails as
        // well.
        EXPECT_EQ(button->valueLabel != nullptr, c.valueLabel);
        EXPECT_EQ(button->iconSprite, nullptr);
    }
}

TEST_F(GameButtonTest, UpgradeLooksHaveAnEmptyValueLabelInTheirColourAndTheIconAboveIt) {
    GameButton* open = GameButton::createGameButton(3, "LENGTH", 24, "button_length.png");
    GameButton* shut = GameButton::createGameButton(4, "LENGTH", 24, "");
    ASSERT_TRUE(open && shut);

    EXPECT_EQ(open->valueLabel->getString(), "");
    // As wide as the dark panel of the button's picture.
    EXPECT_EQ(open->valueLabel->getDimensions(), Size(119, 62));
    // The value's box reaches up to 24 + 62 = 86, well below the caption, which starts at 189.
    EXPECT_EQ(open->valueLabel->getPosition(), Vec2(10, 24));
    EXPECT_EQ(open->valueLabel->getTextColor(), (Color4B{244, 182, 61, 255}));
    EXPECT_EQ(shut->valueLabel->getTextColor(), (Color4B{166, 166, 166, 255}));

    ASSERT_NE(open->iconSprite, nullptr);
    EXPECT_EQ(open->iconSprite->getSpriteFrameName(), "button_length.png");
    const Size& size = open->getContentSize();
    // The icon is placed by fractions of the button's size, so it follows the picture when that
    // changes.
    EXPECT_EQ(open->iconSprite->getPosition(), Vec2(0.5f * size.width, 0.6f * size.height));
    EXPECT_EQ(shut->iconSprite, nullptr);
}

TEST_F(GameButtonTest, DisabledOpenUpgradeShowsThePurpleImage) {
    GameButton* button = GameButton::createGameButton(3, "SIZE", 24, "");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_FALSE(button->getDisabledImage()->isVisible());
    // Both images exist from the start; disabling only swaps which one is visible.
    button->setEnabled(false);
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    EXPECT_TRUE(button->getDisabledImage()->isVisible());
}

TEST_F(GameButtonTest, LongCaptionShrinksIntoItsBox) {
    GameButton* button = GameButton::createGameButton(
        1, "A caption far too long for the yellow button of the dialogs", 35, "");
    ASSERT_NE(button, nullptr);
    engine::Label* caption = button->titleLabel;
    // The font size asked for is 35; the rendered size is what shrinking has made of it.
    EXPECT_LT(caption->getRenderedFontSize(), 35);
    engine::Rect drawn = caption->getTextureRect();
    // The drawn text may pass the box by one unit at most.
    EXPECT_LE(drawn.size.width, 262 + 1);
    EXPECT_LE(drawn.size.height, 40 + 1);
}

TEST_F(GameButtonTest, ByItselfATapDoesNothingAndTheOwnersHandlerGetsTheButton) {
    GameButton* button = GameButton::createGameButton(1, "OK", 35, "");
    ASSERT_NE(button, nullptr);
    button->setPosition(320, 500);
    scene->addChild(engine::Menu::create(button));
    frames(1);
    tap(button);  // the default handler: nothing to see, nothing breaks

    engine::Ref* pressed = nullptr;
    // The owner's handler replaces the default one, and the sender it receives is the button
    // itself.
    button->setCallback([&](engine::Ref* sender) { pressed = sender; });
    tap(button);
    EXPECT_EQ(pressed, button);
}

}  // namespace
