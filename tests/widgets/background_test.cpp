/*
 * Builds the animated backgrounds by kind number and checks what they are made of, how they fill
 * the screen and how their bubbles behave over time. The layout tests look at a background
 * straight after its creation; the bubble test adds one to the scene and runs frames so that its
 * bubbles live and die. Parts are recognised by sprite frame name or node name among the direct
 * children.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/ClippingRectangleNode.h"
#include "engine/Layer.h"
#include "tests/engine/CapturedLog.h"
#include "tests/widgets/UiFixture.h"
#include "widgets/BackgroundAnim.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

class BackgroundTest : public UiFixture {};

// Looks at direct children only, so the main picture, which sits inside the clip node, is not
// found this way. Children that are not sprites are skipped.
std::vector<Sprite*> childrenShowing(const BackgroundAnim& background, const char* frame) {
    std::vector<Sprite*> found;
    for (Node* child : background.getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (sprite && sprite->getSpriteFrameName() == frame) found.push_back(sprite);
    }
    return found;
}

struct KindCase {
    int kind;
    const char* picture;
    const char* title;
    // How far the band's base line lies above the safe top; 0 puts it right on it.
    float titleRaise;
    std::vector<float> ropes;  // x as parts of the width
    bool wheel;
    bool bubbles;
};

TEST_F(BackgroundTest, EachKindHasItsPictureTitleBandRopesWheelAndBubbles) {
    // A notch of 88 device pixels: the safe top is 1092 on this 640-wide frame.
    director->setSafeAreaInsets(88, 0, 0, 0);
    const float safeTop = 1136 - 88;
    // With a safe top of 1136 - 88 = 1048, a raise of 80 puts the base line at 1128, and kind 6
    // with no raise keeps it at 1048.
    const KindCase cases[] = {
        {5, "background_help.png", "title_green.png", 80, {}, false, false},
        {6, "background_gallery.png", "title_blue.png", 0, {0.33f, 0.66f}, false, true},
        {7, "background_maps.png", "title_blue.png", 80, {0.25f, 0.75f}, true, false},
        {8, "background_gallery.png", "title_blue.png", 80, {}, false, true},
        {9, "background_gallery.png", "title_red.png", 80, {0.25f, 0.75f}, false, true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        BackgroundAnim* background = BackgroundAnim::createBackgroundAnim(c.kind);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->backgroundSprite->getSpriteFrameName(), c.picture);
        EXPECT_EQ(background->backgroundSprite->getParent(), background->clipNode);
        EXPECT_EQ(background->clipNode->getClippingRegion(), engine::Rect(0, 0, 640, 1136));
        EXPECT_EQ(background->colorLayer->getColor(), engine::Color3B::black());

        // The band: a lower copy hanging from the base line, a mirrored copy above it.
        float base = safeTop + c.titleRaise;
        Sprite* lower = background->titleSprite;
        EXPECT_EQ(lower->getSpriteFrameName(), c.title);
        EXPECT_EQ(lower->getAnchorPoint(), Vec2(0.5f, 1));
        EXPECT_EQ(lower->getPosition(), Vec2(320, base));
        std::vector<Sprite*> bands = childrenShowing(*background, c.title);
        ASSERT_EQ(bands.size(), 2u);
        // Both copies show the same frame, so the upper one is whichever is not titleSprite. The
        // test does not depend on their order.
        Sprite* upper = bands[0] == lower ? bands[1] : bands[0];
        EXPECT_EQ(upper->getScaleY(), -1);
        EXPECT_EQ(upper->getAnchorPoint(), Vec2(0.5f, 0));
        // Scaled by -1 around its bottom edge, the copy hangs down from this point. It reaches
        // from base + height - 20 to base - 20 and so overlaps the lower copy by 20.
        EXPECT_EQ(upper->getPosition(), Vec2(320, base + upper->getContentSize().height - 20));
        EXPECT_EQ(upper->getScaleX(), 640 / upper->getContentSize().width);

        std::vector<float> ropes;
        for (Sprite* rope : childrenShowing(*background, "rope.png")) {
            // Turned into a share of the width to match the table: a rope at x 160 gives 160 / 640
            // = 0.25.
            ropes.push_back(rope->getPositionX() / 640);
            EXPECT_EQ(rope->getPositionY(), 0);
            // The rope's scaled height has to be at least that of the whole screen.
            EXPECT_GE(rope->getContentSize().height * rope->getScaleY(), 1136);
        }
        ASSERT_EQ(ropes.size(), c.ropes.size());
        // Compared by index, so the ropes must be added from left to right.
        for (size_t i = 0; i < ropes.size(); ++i) EXPECT_NEAR(ropes[i], c.ropes[i], 1e-5);
        EXPECT_EQ(childrenShowing(*background, "wheel.png").size(), c.wheel ? 1u : 0u);
        EXPECT_EQ(childrenShowing(*background, "wheel_base.png").size(), c.wheel ? 1u : 0u);
        if (c.bubbles) {
            // The number of bubbles is only held to a range, both ends included.
            EXPECT_GE(background->bubbleCount(), 15u);
            EXPECT_LE(background->bubbleCount(), 30u);
        } else {
            EXPECT_EQ(background->bubbleCount(), 0u);
        }
    }
}

TEST_F(BackgroundTest, PictureCoversScreensOfEveryShape) {
    const engine::Size frames[] = {{640, 1136}, {1080, 2400}, {1536, 2048}};
    for (engine::Size frame : frames) {
        SCOPED_TRACE(frame.height);
        useFrame(frame.width, frame.height);
        // In design units, so 1080x2400 becomes 640 by about 1422 and 1536x2048 becomes 640 by
        // about 853.
        engine::Size screen = director->getWinSize();
        BackgroundAnim* background = BackgroundAnim::createBackgroundAnim(7);
        ASSERT_NE(background, nullptr);
        engine::Rect covered = background->backgroundSprite->getBoundingBox();
        // The picture may reach past the screen on any side but must not leave a gap. The 0.01
        // allows for rounding in the scaling.
        EXPECT_LE(covered.origin.x, 0.01f);
        EXPECT_LE(covered.origin.y, 0.01f);
        EXPECT_GE(covered.origin.x + covered.size.width, screen.width - 0.01f);
        EXPECT_GE(covered.origin.y + covered.size.height, screen.height - 0.01f);
        EXPECT_EQ(background->clipNode->getClippingRegion().size, screen);
    }
}

TEST_F(BackgroundTest, BubblesReplaceThemselvesAndDriftLittle) {
    BackgroundAnim* background = BackgroundAnim::createBackgroundAnim(6);
    ASSERT_NE(background, nullptr);
    // The bubbles need a background that is part of the running scene for their waits and moves to
    // advance.
    scene->addChild(background);
    const size_t count = background->bubbleCount();

    std::map<Node*, RefPtr<Node>> seen;  // kept alive, so an address is never reused
    std::map<Node*, float> startX;
    std::vector<RefPtr<Node>> first;
    for (Node* child : background->getChildren())
        if (child->getName() == "bubble") first.emplace_back(child);
    // The longest life is a 5 s wait and four 1.2 s legs.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        frames(1);
        // Checked after each frame: a bubble that goes has to be replaced within that same frame.
        ASSERT_EQ(background->bubbleCount(), count) << "frame " << frame;
        for (Node* child : background->getChildren()) {
            if (child->getName() != "bubble") continue;
            // emplace reports true only for a bubble not met before, so its starting x is taken
            // once and later drift is measured from there.
            if (seen.emplace(child, child).second) startX[child] = child->getPositionX();
            ASSERT_LE(std::abs(child->getPositionX() - startX[child]), 30.0f);
        }
    }
    for (const RefPtr<Node>& bubble : first) EXPECT_EQ(bubble->getParent(), nullptr);
    // The first set and at least one replacement for each of its bubbles.
    EXPECT_GE(seen.size(), 2 * count);
}

TEST_F(BackgroundTest, AnUnknownKindMakesNoBackground) {
    // Has to exist before the call, so that it catches the message. An unknown kind gives a null
    // pointer and exactly one log line.
    CapturedLog log;
    EXPECT_EQ(BackgroundAnim::createBackgroundAnim(4), nullptr);
    EXPECT_EQ(log.countContaining("background: no kind 4"), 1u);
}

}  // namespace
