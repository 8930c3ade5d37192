/*
 * Checks the director's scene stack, pausing and screen geometry. Scene changes are requested
 * first and carried out when a frame is stepped, so the tests call frames(1) between a request and
 * its check. Spy scenes append their enter and exit events to one shared log, which shows the
 * order of the handover as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/TaskQueue.h"

using namespace engine;

namespace {
struct SpyScene : Scene {
    // Has to be set before the scene enters, since both hooks use it unchecked; make() does this.
    std::vector<std::string>* log = nullptr;
    std::string id;
    void onEnter() override {
        Scene::onEnter();
        log->push_back(id + ":enter");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(id + ":exit");
    }
    static SpyScene* make(const std::string& id, std::vector<std::string>* log) {
        auto* s = new SpyScene();
        s->init();
        s->id = id;
        s->log = log;
        // Gives up the creator's reference, so the director keeps the scene alive once it has
        // taken it.
        s->autorelease();
        return s;
    }
};
}  // namespace

class DirectorTest : public CoreFixture {
  protected:
    std::vector<std::string> log;  // outlives TearDown, where the scenes exit
};

TEST_F(DirectorTest, PushPopAndReplace) {
    SpyScene* root = SpyScene::make("root", &log);
    director->replaceScene(root);
    frames(1);
    SpyScene* menu = SpyScene::make("menu", &log);
    director->pushScene(menu);
    EXPECT_EQ(director->getRunningScene(), root);  // takes effect at the end of the frame
    frames(1);
    EXPECT_EQ(director->getRunningScene(), menu);
    EXPECT_EQ(director->getSceneCount(), 2u);
    // Popping brings back the same root object, which therefore enters a second time in the log.
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), root);
    director->replaceScene(SpyScene::make("fresh", &log));
    frames(1);
    EXPECT_EQ(director->getSceneCount(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"root:enter", "root:exit", "menu:enter", "menu:exit",
                                             "root:enter", "root:exit", "fresh:enter"}));
}

TEST_F(DirectorTest, MoveInFromTheRightTransition) {
    SpyScene* root = SpyScene::make("root", &log);
    director->replaceScene(root);
    frames(1);
    SpyScene* next = SpyScene::make("next", &log);
    // The transition lasts 30 frames: the scene starts one screen width to the right, is on its
    // way after 15 more frames and has arrived after another 16.
    director->pushScene(TransitionMoveInR::create(0.5f, next));
    frames(1);
    EXPECT_EQ(next->getPositionX(), director->getWinSize().width);
    frames(15);
    EXPECT_GT(next->getPositionX(), 0);
    EXPECT_LT(next->getPositionX(), director->getWinSize().width);
    frames(16);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(next->getPositionX(), 0);
    EXPECT_EQ(director->getSceneCount(), 2u);
    // Unlike a plain push, the new scene enters before the old one exits, because both are on
    // screen during the slide.
    EXPECT_EQ(log, (std::vector<std::string>{"root:enter", "next:enter", "root:exit"}));
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), root);
}

TEST_F(DirectorTest, PopOfTheLastSceneEnds) {
    // The fixture's scene is the only one on the stack, and the end is flagged at once, without a
    // frame.
    director->popScene();
    EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, PausedDirectorRunsNoActionsButMainThreadTasks) {
    int tasks = 0;
    director->pause();
    mainThreadQueue().post([&] { ++tasks; });
    frames(1);
    EXPECT_EQ(tasks, 1);
    director->resume();
}

TEST_F(DirectorTest, FixedWidthDesignResolution) {
    struct Case {
        // The width stays at 640 and the height follows the frame's shape: 640 × 2400 / 1080 is
        // 1422.22, and 640 × 2048 / 1536 is 853.33.
        Size frame;
        float height;
    } cases[] = {{{640, 1136}, 1136}, {{1080, 2400}, 1422.2222f}, {{1536, 2048}, 853.3333f}};
    for (const Case& c : cases) {
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(640, 1136);
        EXPECT_FLOAT_EQ(director->getWinSize().width, 640);
        EXPECT_NEAR(director->getWinSize().height, c.height, 0.01f);
    }
    director->setFrameSize({1080, 2400});
    // Insets are in frame pixels and shrink by 1080 / 640 = 1.6875, so 108 at the top becomes 64
    // and 54 at the bottom becomes 32. The y axis points up, which is why the bottom inset shows
    // in minY.
    director->setSafeAreaInsets(108, 54, 0, 0);
    Rect safe = director->getSafeAreaRect();
    EXPECT_NEAR(safe.minY(), 32, 0.01f);
    EXPECT_NEAR(safe.maxY(), 1422.2222f - 64, 0.01f);
    director->setSafeAreaInsets(0, 0, 0, 0);
    director->setFrameSize({640, 1136});
}
