/*
 * Drives actions and timers through the director's frame loop and checks node state and callbacks
 * after a counted number of frames. Typically a test puts a node in the fixture's scene, gives it
 * an action, steps the director and reads the node back. Durations translate into frames at 60 per
 * second, so 0.5 s is 30 frames. Callbacks write to the test's locals by reference, so those
 * locals must live as long as the action can still run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "CoreFixture.h"
#include "engine/Actions.h"
#include "engine/Node.h"

using namespace engine;

class ActionsTest : public CoreFixture {};

// The move takes 60 frames and the delay 30, so the callback is due at frame 90.
TEST_F(ActionsTest, SequenceCallbackFiresAfterMoveAndDelay) {
    Node* node = Node::create();
    scene->addChild(node);
    int firedAtFrame = -1;
    int frame = 0;
    node->runAction(Sequence::create({MoveBy::create(1.0f, {100, 0}), DelayTime::create(0.5f),
                                      CallFunc::create([&] { firedAtFrame = frame; })}));
    // The callback reads this loop's counter. The limit of 120 makes a callback that never comes
    // fail the check with -1 instead of hanging.
    for (frame = 1; frame <= 120 && firedAtFrame < 0; ++frame) director->mainLoop(kFrame);
    EXPECT_NEAR(firedAtFrame, 90, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionsTest, EasingEndPointsAreExact) {
    for (Easing e : {Easing::SineIn, Easing::SineOut, Easing::SineInOut, Easing::ExponentialIn,
                     Easing::ExponentialOut, Easing::QuinticIn, Easing::QuinticOut}) {
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
        EXPECT_GT(ease(e, 0.5f), 0.0f);
        EXPECT_LT(ease(e, 0.5f), 1.0f);
    }
    // Out-easings run ahead of linear time, in-easings behind.
    EXPECT_GT(ease(Easing::QuinticOut, 0.2f), 0.2f);
    EXPECT_LT(ease(Easing::QuinticIn, 0.2f), 0.2f);
}

TEST_F(ActionsTest, EasedMoveLandsExactlyOnTarget) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(EaseQuinticOut(MoveTo::create(0.5f, {37, -12})));
    // The move needs 30 frames; the other ten show that a finished action neither moves the node
    // on nor stays registered.
    frames(40);
    EXPECT_EQ(node->getPosition(), Vec2(37, -12));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverKeepsPhaseOverTenThousandFrames) {
    // A 0.25 s round of 15 frames: after 10,000 frames the node must be exactly where 10,000
    // mod 15 frames into a round puts it, not drifted by lost overshoot.
    Node* node = Node::create();
    scene->addChild(node);
    // Each leg lasts 7.5 frames, so the turn falls inside a frame. The time left over has to go
    // into the next leg, or the phase would slip with each round.
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.125f, {8, 0}), MoveBy::create(0.125f, {-8, 0})})));
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; })})));
    frames(10000);
    EXPECT_NEAR(rounds, 10000 / 15, 1);
    // 10,000 = 666 × 15 + 10: 10 frames into a round is 2.5 frames into the way back.
    EXPECT_NEAR(node->getPositionX(), 8.0f - 8.0f * 2.5f / 7.5f, 0.05f);
}

TEST_F(ActionsTest, CallbackMayRemoveItsOwnTargetAndOthers) {
    struct Counted : Node {
        int* destroyed;
        explicit Counted(int* d) : destroyed(d) {}
        ~Counted() override { ++*destroyed; }
    };
    int destroyed = 0;
    auto* victim = new Counted(&destroyed);
    auto* other = new Counted(&destroyed);
    victim->autorelease();
    other->autorelease();
    scene->addChild(victim);
    scene->addChild(other);
    other->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    // Fires at about frame 6, while the sequence holding this callback is being stepped and still
    // has a move to come. Removing the victim must not destroy the callback while it runs, nor let
    // that move start on a freed node.
    victim->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                            other->removeFromParent();
                                            victim->removeFromParent();
                                        }),
                                        MoveBy::create(1, {5, 0})}));
    frames(10);
    // Both are gone from the tree and freed once the frame's actions were done with them.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(destroyed, 2);
    frames(5);
}

TEST_F(ActionsTest, RemoveSelfAndStopByTag) {
    Node* node = Node::create();
    scene->addChild(node);
    Action* move = MoveBy::create(1, {60, 0});
    move->setTag(7);
    node->runAction(move);
    // Due at frame 120, within the 140 frames stepped below, and not affected by stopping the
    // other action by its tag.
    node->runAction(Sequence::create({DelayTime::create(2), RemoveSelf::create()}));
    frames(30);
    EXPECT_NE(node->getActionByTag(7), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    float x = node->getPositionX();
    frames(10);
    EXPECT_EQ(node->getPositionX(), x);
    frames(100);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, SpawnRepeatFadeScaleRotate) {
    Node* node = Node::create();
    scene->addChild(node);
    node->setOpacity(0);
    // The three run side by side for 30, 60 and 45 frames. At frame 30 the fade is complete and
    // the scale is halfway from 1 to 2; by frame 70 three quarter turns have added up to 270
    // degrees.
    node->runAction(Spawn::create({FadeIn::create(0.5f), ScaleTo::create(1.0f, 2.0f),
                                   Repeat::create(RotateBy::create(0.25f, 90), 3)}));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getScale(), 1.5f, 0.02f);
    frames(40);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 270.0f);
}

TEST_F(ActionsTest, ActionsOfNodesOutsideTheRunningSceneWait) {
    Node* detached = Node::create();
    // No parent holds the node yet, so this reference keeps it alive across the frames.
    detached->retain();
    detached->runAction(MoveBy::create(1, {10, 0}));
    frames(30);
    EXPECT_EQ(detached->getPositionX(), 0);
    scene->addChild(detached);
    // The full second is still needed: the 30 frames spent outside the scene did not count.
    frames(60);
    EXPECT_FLOAT_EQ(detached->getPositionX(), 10);
    detached->release();
}

TEST_F(ActionsTest, SchedulerIntervalsAndPause) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0, once = 0;
    node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    node->scheduleOnce([&](float) { ++once; }, 1.0f, "once");
    // Ticks fall on frames 30 and 60 and the single shot on 60; the next tick would come at 90.
    frames(61);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(once, 1);
    node->pause();
    frames(120);
    EXPECT_EQ(ticks, 2);
    node->resume();
    node->unschedule("tick");
    frames(60);
    EXPECT_EQ(ticks, 2);
}

// Timed sequences whose length is a whole number of frames end on that frame, not one late:
// neither 1/60 s nor the durations are exact in binary.
TEST_F(ActionsTest, ADurationOfNFramesEndsOnFrameN) {
    struct Case {
        const char* name;
        int frames;
        // A factory, so a case's action is created just before its node takes it, not while the
        // table is built.
        std::function<FiniteTimeAction*()> make;
    };
    // Frames are seconds times 60: 1.1 + 0.75 s gives 111, five rounds of 0.7 s give 210. A spawn
    // lasts as long as its longest member, here 1.3 s or 78 frames.
    const Case cases[] = {
        {"delay of 3 s", 180, [] { return DelayTime::create(3.0f); }},
        {"the logo's timeline", 180,
         [] {
             return Sequence::create(
                 {DelayTime::create(1.8f), FadeIn::create(0.2f), DelayTime::create(1.0f)});
         }},
        {"a 50 m descent after the launch", 111,
         [] {
             return Sequence::create({DelayTime::create(1.1f), CallFunc::create([] {}),
                                      EaseQuinticOut(MoveTo::create(50 / 200.0f * 3, {0, -1}))});
         }},
        {"repeated rounds of 0.7 s", 210,
         [] { return Repeat::create(DelayTime::create(0.7f), 5); }},
        {"a spawn of 1.3 s and 0.1 s", 78,
         [] {
             return Spawn::create({DelayTime::create(1.3f), FadeOut::create(0.1f)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        int frame = 0, endedOn = -1;
        node->runAction(Sequence::create({c.make(), CallFunc::create([&] { endedOn = frame; })}));
        // Going five frames past the expected one lets a late end show its frame number instead of
        // -1.
        for (frame = 1; frame <= c.frames + 5 && endedOn < 0; ++frame) director->mainLoop(kFrame);
        EXPECT_EQ(endedOn, c.frames);
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, SchedulerTimersFireOnTheirFrame) {
    Node* node = Node::create();
    scene->addChild(node);
    int frame = 0;
    std::vector<int> ticks;
    int onceOn = -1;
    node->schedule([&](float) { ticks.push_back(frame); }, 0.7f, "tick");
    node->scheduleOnce([&](float) { onceOn = frame; }, 1.1f, "once");
    // 0.7 s is 42 frames, so the fourth tick would come at 168, after the loop has ended; 1.1 s is
    // 66 frames.
    for (frame = 1; frame <= 130; ++frame) director->mainLoop(kFrame);
    EXPECT_EQ(ticks, (std::vector<int>{42, 84, 126}));
    EXPECT_EQ(onceOn, 66);
}
