/*
 * Builds strips of dice from words and checks them still, then in motion. Each case hangs a fresh
 * holder in the scene, lets addDiceStrip fill it and compares every child with the position, scale
 * and anchor worked out from the same look. The clock then runs in two half-second steps, one out
 * to the bob's offset and one back to the start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Sprite.h"
#include "tests/widgets/UiFixture.h"
#include "widgets/DiceStrip.h"

namespace {

class DiceStripTest : public UiFixture {};

struct StripCase {
    const char* letters;
    float width;
    DiceStripLook look;
};

TEST_F(DiceStripTest, TheRowIsCentredAndACompleteWordsDiceBobAgainstTheirNeighbours) {
    const StripCase cases[] = {
        {"", 440, {70, 200, 0.9f, true}},     {"f", 440, {70, 200, 0.9f, true}},
        {"fish", 440, {70, 200, 0.9f, true}}, {"fishtar", 440, {70, 200, 0.9f, true}},
        {"fis", 440, {80, 10, 1, false}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.letters);
        engine::Node* holder = engine::Node::create();
        scene->addChild(holder);
        addDiceStrip(holder, c.letters, c.width, c.look);
        const std::string letters = c.letters;
        ASSERT_EQ(holder->getChildrenCount(), letters.size());
        // The index of the row's centre: four letters give 1.5, so the dice stand 1.5 and 0.5
        // spacings to either side of half the width.
        const float middle = float(letters.size() - 1) / 2;
        for (size_t i = 0; i < letters.size(); ++i) {
            auto* die = dynamic_cast<engine::Sprite*>(holder->getChildren()[i]);
            ASSERT_NE(die, nullptr);
            EXPECT_EQ(die->getSpriteFrameName(), std::string("dice_") + letters[i] + ".png");
            EXPECT_FLOAT_EQ(die->getPositionX(),
                            c.width / 2 + c.look.spacing * (float(i) - middle));
            EXPECT_EQ(die->getPositionY(), c.look.y);
            EXPECT_EQ(die->getScale(), c.look.scale);
            EXPECT_EQ(die->getAnchorPoint(), engine::Vec2(0.5f, 0));
        }
        seconds(0.5f);
        for (size_t i = 0; i < letters.size(); ++i) {
            // Neighbours move in opposite directions: dice 0 and 2 are 5 below their line while 1
            // and 3 are 5 above it. Without bob the row must stay where it was.
            const float lift = !c.look.bob ? 0 : i % 2 ? 5 : -5;
            EXPECT_NEAR(holder->getChildren()[i]->getPositionY(), c.look.y + lift, 0.01f) << i;
        }
        seconds(0.5f);
        for (engine::Node* die : holder->getChildren())
            EXPECT_NEAR(die->getPositionY(), c.look.y, 0.01f);
        holder->removeFromParent();
    }
}

}  // namespace
