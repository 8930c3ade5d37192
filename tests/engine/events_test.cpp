/*
 * Checks which listeners hear touches, named notifications and keys, and in what order. Listeners
 * are bound to nodes, so a node's place in the scene, its visibility and its removal decide what
 * its listener receives. The touch tests build overlapping layers that write to a log owned by the
 * test, tap a point that lies in all of them and compare the log. Events are dispatched directly,
 * without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"

using namespace engine;

class EventsTest : public CoreFixture {
  protected:
    // A layer that claims touches inside its rectangle and records what it heard.
    Node* touchLayer(const std::string& name, int z, bool swallow, std::vector<std::string>& log) {
        Node* node = LayerColor::create({0, 0, 0, 0}, 100, 100);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The log is held by reference and must outlive the dispatches. Returning true claims the
        // touch, and a listener that did not claim it hears no end.
        listener->onTouchBegan = [&log, name, node](Touch* t, Event*) {
            bool inside =
                Rect(0, 0, 100, 100).containsPoint(node->convertToNodeSpace(t->getLocation()));
            if (inside) log.push_back(name + ":began");
            return inside;
        };
        listener->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        // The listener is bound before the node joins the scene, so it must become active when the
        // node is added.
        director->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        scene->addChild(node, z);
        return node;
    }
    void tap(Vec2 p) {
        // Both phases use touch id 0, which ties the end to the touch that was begun.
        director->getEventDispatcher().dispatchTouch(TouchPhase::Began, 0, p);
        director->getEventDispatcher().dispatchTouch(TouchPhase::Ended, 0, p);
    }
};

TEST_F(EventsTest, FrontMostSwallowingListenerWins) {
    std::vector<std::string> log;
    touchLayer("back", 1, true, log);
    touchLayer("front", 2, true, log);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST_F(EventsTest, NonSwallowingListenersLetTouchesThroughInDrawOrder) {
    std::vector<std::string> log;
    touchLayer("back", 1, false, log);
    touchLayer("front", 2, false, log);
    tap({50, 50});
    // The touch begins from front to back but ends in the opposite order.
    EXPECT_EQ(log,
              (std::vector<std::string>{"front:began", "back:began", "back:ended", "front:ended"}));
}

TEST_F(EventsTest, HiddenAndDetachedNodesGetNoTouches) {
    std::vector<std::string> log;
    touchLayer("back", 1, true, log);
    Node* front = touchLayer("front", 2, true, log);
    // The front layer would swallow the tap if it were still asked, so the back layer hearing it
    // proves that hidden nodes are passed over.
    front->setVisible(false);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"back:began", "back:ended"}));
    log.clear();
    front->setVisible(true);
    front->removeFromParent();
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"back:began", "back:ended"}));
}

TEST_F(EventsTest, ListenerMayRemoveNodesDuringTheTouch) {
    std::vector<std::string> log;
    Node* back = touchLayer("back", 1, true, log);
    Node* front = Node::create();
    scene->addChild(front, 2);
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [back, front](Touch*, Event*) {
        back->removeFromParent();
        front->removeFromParent();
        // Not claiming the touch would let it go on to the layer behind, which has just been
        // removed.
        return false;
    };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(remover, front);
    tap({50, 50});
    // The remover must be gone by now: its callback holds bare pointers to nodes that have left
    // the tree.
    tap({50, 50});
    frames(1);
    // The listener behind was removed mid-dispatch: it hears nothing.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EventsTest, NotificationsReachRunningListenersUntilTheirNodeGoes) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> heard;
    director->getEventDispatcher().addCustomEventListener(
        "notif_test", [&](EventCustom* e) { heard.push_back(e->getUserData()); }, node);
    director->getEventDispatcher().dispatchCustomEvent("notif_test", "one");
    director->getEventDispatcher().dispatchCustomEvent("notif_other", "x");
    // Keeps the node alive while it has no parent; released once the scene holds it again.
    node->retain();
    // Without cleanup the listener stays registered but silent, so \"while away\" is lost and
    // \"two\" is heard after the node returns.
    node->removeFromParentAndCleanup(false);
    director->getEventDispatcher().dispatchCustomEvent("notif_test", "while away");
    scene->addChild(node);
    node->release();
    director->getEventDispatcher().dispatchCustomEvent("notif_test", "two");
    node->removeFromParent();  // cleanup removes the listener for good
    frames(1);
    // The node may already be freed here; the event must find no listener left to call.
    director->getEventDispatcher().dispatchCustomEvent("notif_test", "gone");
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
}

TEST_F(EventsTest, BackKeyReachesKeyListeners) {
    Node* node = Node::create();
    scene->addChild(node);
    int backs = 0;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode key, Event*) { backs += key == KeyCode::Back; };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, node);
    // The press has no handler, so just the release that follows is counted.
    director->getEventDispatcher().dispatchKey(KeyCode::Back, true);
    director->getEventDispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(backs, 1);
}
