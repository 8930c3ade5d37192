/*
 * Checks the node tree through small trees hung under the fixture's scene: drawing order,
 * conversion between spaces, inherited opacity and visibility, ownership and the enter and exit
 * hooks. Nodes are made with no parent, and being attached to the scene is what sets them running.
 * The fixture's frames also drain the autorelease pool, so a node survives them only if something
 * such as its parent owns it.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "tests/engine/CapturedLog.h"
#include "tests/engine/QuadRecorder.h"

using namespace engine;

class TreeTest : public CoreFixture {};

// Children are sorted by z, and equal z keeps the order of adding: b at 0 comes first, then a and
// c, both at 1.
TEST_F(TreeTest, ZOrderIsStableAmongEquals) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 0);
    scene->addChild(c, 1);
    const auto& sorted = scene->sortedChildren();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], b);
    EXPECT_EQ(sorted[1], a);
    EXPECT_EQ(sorted[2], c);
    a->setLocalZOrder(1);  // same z: no change
    EXPECT_EQ(scene->sortedChildren()[1], a);
}

TEST_F(TreeTest, SpacesConvertThroughAnchorsScalesAndRotation) {
    Node* parent = Node::create();
    parent->setContentSize({100, 50});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(200, 300);
    parent->setScale(2);
    scene->addChild(parent);
    // The anchor sits at the position: the node's centre is at (200, 300).
    EXPECT_EQ(parent->convertToWorldSpace({50, 25}), Vec2(200, 300));
    // The corner is 50 by 25 units from the anchor and the scale doubles that, so it lands at (200
    // - 100, 300 - 50).
    EXPECT_EQ(parent->convertToWorldSpace({0, 0}), Vec2(100, 250));
    Rect box = parent->getBoundingBox();
    EXPECT_EQ(box, Rect(100, 250, 200, 100));
    parent->setRotation(90);  // clockwise
    // The middle of the right edge is 100 units right of the anchor after scaling. A clockwise
    // quarter turn with y pointing up moves it 100 units below, to (200, 200).
    Vec2 p = parent->convertToWorldSpace({100, 25});
    EXPECT_NEAR(p.x, 200, 1e-3);
    EXPECT_NEAR(p.y, 200, 1e-3);
    Vec2 back = parent->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 25, 1e-3);
}

// For this layer the position means the lower left corner even though the anchor is the centre;
// the plain node in the test above puts its anchor there. The anchor still serves as the fixed
// point for scaling.
TEST_F(TreeTest, ColorLayerIsPlacedByItsLowerLeftCornerAndScalesAroundItsAnchor) {
    LayerColor* layer = LayerColor::create({0, 0, 0, 0}, 2000, 750);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(10, 20);
    scene->addChild(layer);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(10, 20));
    layer->setScale(0.5f);
    // Scaling about the centre (1010, 395) pulls the corner halfway towards it.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(510, 207.5f));
}

TEST_F(TreeTest, OpacityCascadesAndVisibilityIsInherited) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(128);
    child->setOpacity(128);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is 64 after rounding down.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(TreeTest, ReparentingKeepsTheNodeAliveAndRunning) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->addChild(child);
    // Between the two parents no node owns the child, so this reference carries it across. It is
    // given back only once b holds the child.
    child->retain();
    child->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    b->addChild(child);
    child->release();
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->getParent(), b);
    frames(2);  // the pool is drained; the tree still owns the child
    EXPECT_EQ(b->getChildrenCount(), 1u);
}

TEST_F(TreeTest, ANodeIsNeverAddedBelowItself) {
    // scene > top > middle > bottom; each case tries to close a loop.
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* bottom = Node::create();
    scene->addChild(top);
    top->addChild(middle);
    middle->addChild(bottom);
    struct Case {
        const char* what;
        Node* parent;
        Node* child;
    };
    const Case cases[] = {
        {"itself", middle, middle},
        {"its child", bottom, middle},
        {"its grandchild", bottom, top},
        {"the running scene below its own node", bottom, scene},
    };
    // Three of the four children already have a parent, so the single log line also shows that the
    // loop is the one thing complained about.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        c.parent->addChild(c.child, 0, 7);
        EXPECT_EQ(log.countContaining("cannot be added to itself or to one of its own descendants"),
                  1u);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // A refused call must leave both ends as they were: the same child counts as before, and a
    // scene that still has no parent.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(top->getChildrenCount(), 1u);
    EXPECT_EQ(middle->getChildrenCount(), 1u);
    EXPECT_EQ(bottom->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getParent(), nullptr);
    // The walks over the tree still end.
    frames(2);
    QuadRecorder recorder;
    recorder.capture(scene);
}

TEST_F(TreeTest, EnterAndExitHooksFollowTheRunningScene) {
    struct Spy : Node {
        int enters = 0, exits = 0;
        void onEnter() override {
            Node::onEnter();
            ++enters;
        }
        void onExit() override {
            Node::onExit();
            ++exits;
        }
    };
    auto* spy = new Spy();
    // The pool takes over the reference from new, so the holder becomes the lasting owner, as for
    // nodes made with create().
    spy->autorelease();
    Node* holder = Node::create();
    holder->addChild(spy);
    // The holder is not running yet, so adding to it enters nothing. Attaching the holder later
    // passes the hook down to its children.
    EXPECT_EQ(spy->enters, 0);
    scene->addChild(holder);
    EXPECT_EQ(spy->enters, 1);
    // The spy is still read after this, which works because the pool keeps its reference until the
    // next drain and no frame runs in between.
    holder->removeFromParent();
    EXPECT_EQ(spy->exits, 1);
}
