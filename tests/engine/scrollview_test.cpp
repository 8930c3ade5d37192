#include <gtest/gtest.h>

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "tests/engine/CoreFixture.h"
#include "tests/engine/QuadRecorder.h"

using engine::ScrollView;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// A 300 × 400 window at (0, 100) onto 1200 units of content: y of the container runs from
// -800 (top showing, where it starts) to 0 (bottom showing).
constexpr float kTop = -800, kBottom = 0;

class ScrollViewTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        view = ScrollView::create({300, 400});
        view->setPosition(0, 100);
        view->setInnerContainerSize({300, 1200});
        scene->addChild(view);
    }

    float y() const { return view->getInnerContainerPosition().y; }
    void touch(TouchPhase phase, Vec2 at) {
        director->getEventDispatcher().dispatchTouch(phase, 1, at);
    }
    // A finger moving `steps` times by `step` units, one move per frame, from `from`.
    Vec2 drag(Vec2 from, float step, int steps) {
        touch(TouchPhase::Began, from);
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at.y += step;
            touch(TouchPhase::Moved, at);
            frames(1);
        }
        return at;
    }
    // Frames until the content stops moving (at most ten seconds).
    int framesUntilStill() {
        for (int n = 1; n <= 600; ++n) {
            float before = y();
            frames(1);
            if (y() == before && !view->isScrolling()) return n;
        }
        return -1;
    }

    ScrollView* view = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, StartsAtTheTopAndKeepsItWhenTheContentChanges) {
    EXPECT_FLOAT_EQ(kTop, y());
    view->setInnerContainerSize({300, 1000});
    EXPECT_FLOAT_EQ(-600, y());
    // Shorter than the window: the content hangs from the top and cannot move.
    view->setInnerContainerSize({300, 40});
    EXPECT_FLOAT_EQ(360, y());
    EXPECT_EQ(engine::Size(300, 40), view->getInnerContainerSize());
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(360, y());
}

TEST_F(ScrollViewTest, DragMovesWithTheFingerThenGlidesAndStops) {
    Vec2 at = drag({150, 200}, 20, 10);
    EXPECT_FLOAT_EQ(kTop + 200, y());
    touch(TouchPhase::Ended, at);
    float released = y();
    frames(10);
    float first = y() - released;
    frames(10);
    float second = y() - released - first;
    EXPECT_GT(second, 0);
    EXPECT_GT(first, second);  // slowing down
    EXPECT_GT(framesUntilStill(), 0);
    EXPECT_GT(y(), released + 200);
    EXPECT_LE(y(), kBottom);
}

// A notch moves the content by a step at once; the wheel stops at the ends and only turns the
// view under the pointer.
TEST_F(ScrollViewTest, TheMouseWheelScrollsTheViewUnderThePointerBetweenItsEnds) {
    auto& events = director->getEventDispatcher();
    events.dispatchScroll({150, 300}, -2);  // towards the user: further down the content
    float twoNotches = y() - kTop;
    EXPECT_GT(twoNotches, 0);
    events.dispatchScroll({150, 300}, 1);
    EXPECT_FLOAT_EQ(kTop + twoNotches / 2, y());
    events.dispatchScroll({150, 50}, -1);  // below the window
    EXPECT_FLOAT_EQ(kTop + twoNotches / 2, y());
    events.dispatchScroll({150, 300}, -100);
    EXPECT_FLOAT_EQ(kBottom, y());
    events.dispatchScroll({150, 300}, 100);
    EXPECT_FLOAT_EQ(kTop, y());
    EXPECT_EQ(framesUntilStill(), 1) << "no glide after a notch";
}

TEST_F(ScrollViewTest, FingerThatStopsBeforeLiftingLeavesNoGlide) {
    Vec2 at = drag({150, 200}, 20, 10);
    frames(20);
    touch(TouchPhase::Ended, at);
    frames(30);
    EXPECT_FLOAT_EQ(kTop + 200, y());
}

struct OverscrollCase {
    const char* what;
    bool startAtBottom;
    float fingerStep;  // per frame, ten frames
    bool bounce;
    float stretched;  // content y when the finger lifts
    float settled;
};

class ScrollViewEndTest : public ScrollViewTest,
                          public ::testing::WithParamInterface<OverscrollCase> {};

TEST_P(ScrollViewEndTest, PullingPastAnEndEasesBack) {
    const OverscrollCase& c = GetParam();
    view->setBounceEnabled(c.bounce);
    if (c.startAtBottom) view->jumpToBottom();
    Vec2 at = drag({150, 300}, c.fingerStep, 10);
    EXPECT_FLOAT_EQ(c.stretched, y());
    touch(TouchPhase::Ended, at);
    int still = framesUntilStill();
    EXPECT_GT(still, 0);
    EXPECT_LT(still, 120);  // back within two seconds
    EXPECT_FLOAT_EQ(c.settled, y());
}

INSTANTIATE_TEST_SUITE_P(Ends, ScrollViewEndTest,
                         ::testing::Values(
                             // Past an end the content follows the finger at half speed.
                             OverscrollCase{"Top", false, -20, true, kTop - 100, kTop},
                             OverscrollCase{"Bottom", true, 20, true, kBottom + 100, kBottom},
                             OverscrollCase{"TopWithoutBounce", false, -20, false, kTop, kTop},
                             OverscrollCase{"FlingIntoTheBottom", false, 60, true, kTop + 600,
                                            kBottom}),
                         [](const auto& info) { return std::string(info.param.what); });

namespace {

// A menu item 200 × 100 in the content, centred 150 units below the content's top.
class ScrollMenuTest : public ScrollViewTest {
  protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        item = engine::MenuItem::create({200, 100}, [this](engine::Ref*) { ++taps; });
        item->setPosition(150, 1050);
        auto* menu = engine::Menu::create(item);
        menu->setContentSize({300, 1200});
        view->addChild(menu);
        auto* behind = engine::Node::create();
        scene->addChild(behind, -1);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++heardBehind; };
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, behind);
    }
    engine::MenuItem* item = nullptr;
    int taps = 0;
    int heardBehind = 0;
};

}  // namespace

TEST_F(ScrollMenuTest, TapOnAnItemActivatesIt) {
    // The item's centre is at view y 400 - 150 = 250, screen y 350.
    touch(TouchPhase::Began, {150, 350});
    touch(TouchPhase::Moved, {155, 355});  // a wobble is still a tap
    touch(TouchPhase::Ended, {155, 355});
    EXPECT_EQ(1, taps);
    EXPECT_FLOAT_EQ(kTop, y());
    EXPECT_EQ(0, heardBehind);
}

TEST_F(ScrollMenuTest, DragFromAnItemScrollsAndCancelsTheTap) {
    touch(TouchPhase::Began, {150, 350});
    EXPECT_TRUE(item->isSelected());
    touch(TouchPhase::Moved, {150, 380});
    EXPECT_FALSE(item->isSelected());
    EXPECT_FLOAT_EQ(kTop + 30, y());
    touch(TouchPhase::Moved, {150, 350});  // back over the item: the tap stays cancelled
    touch(TouchPhase::Ended, {150, 350});
    EXPECT_EQ(0, taps);
    EXPECT_EQ(0, heardBehind);
}

TEST_F(ScrollMenuTest, WithoutTouchScrollingTheMenuAloneTakesTheTap) {
    view->setTouchEnabled(false);
    touch(TouchPhase::Began, {150, 350});
    touch(TouchPhase::Moved, {150, 390});
    touch(TouchPhase::Ended, {150, 390});
    EXPECT_EQ(1, taps);
    EXPECT_FLOAT_EQ(kTop, y());
    EXPECT_EQ(0, heardBehind);
}

TEST_F(ScrollMenuTest, ContentScrolledOutOfTheWindowCannotBeTapped) {
    view->jumpToBottom();  // the item is now at screen y 1150, above the window
    touch(TouchPhase::Began, {150, 1150});
    touch(TouchPhase::Ended, {150, 1150});
    EXPECT_EQ(0, taps);
    EXPECT_EQ(1, heardBehind);  // it falls through
    view->jumpToTop();
    touch(TouchPhase::Began, {150, 350});
    touch(TouchPhase::Ended, {150, 350});
    EXPECT_EQ(1, taps);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheWindowAndTheBarShowsWhileScrolling) {
    view->addChild(engine::LayerColor::create({255, 0, 0, 255}, 300, 1200));
    QuadRecorder recorder;
    recorder.capture(scene);
    ASSERT_EQ(1u, recorder.quads.size());  // at rest: content only, no bar
    EXPECT_EQ(engine::Rect(0, 100, 300, 400), recorder.quads[0].clip);
    EXPECT_EQ(0u, recorder.clipDepth());

    drag({150, 200}, 20, 10);
    recorder.capture(scene);
    ASSERT_EQ(2u, recorder.quads.size());
    const auto& bar = recorder.quads[1];
    EXPECT_EQ(nullptr, bar.texture);
    // A third of the window long (400 of 1200 shown), at the right edge, a quarter of the way
    // along its travel after scrolling 200 of the 800.
    EXPECT_NEAR(400.0f / 3, bar.corners[2].y - bar.corners[0].y, 0.01f);
    EXPECT_GT(bar.corners[0].x, 280);
    EXPECT_NEAR(100 + 400 - 200.0f / 800 * (400 - 400.0f / 3), bar.corners[2].y, 0.01f);

    touch(TouchPhase::Ended, {150, 400});
    framesUntilStill();
    frames(60);
    recorder.capture(scene);
    EXPECT_EQ(1u, recorder.quads.size());  // the bar has faded
}
