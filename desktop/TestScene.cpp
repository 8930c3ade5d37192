/*
 * A small scene that makes input, time and randomness visible. init() builds the layers and
 * registers two listeners, which lead to moveMarker() and toggleMarker(); both count their calls,
 * and describe() hands the counts out. Colours come from the shared random generator, so a seeded
 * run repeats them.
 */
#include "desktop/TestScene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"

namespace desktop {
namespace {

constexpr float kMarkerSide = 64;
constexpr float kBobberSide = 40;
constexpr float kBobHeight = 30;

uint8_t randomChannel() {
    return static_cast<uint8_t>(engine::Random::shared().next32() & 0xff);
}

}  // namespace

TestScene* TestScene::create() {
    return engine::createAutoreleased<TestScene>();
}

bool TestScene::init() {
    if (!Scene::init()) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // The water fills the lower 60 %: with a height of 1136 its edge is at 681.6, and the bobber,
    // 40 high, starts at 661.6, half above it.
    float waterLine = win.height * 0.6f;

    auto* sky = engine::LayerColor::create({150, 205, 235, 255});
    sky->setName("sky");
    addChild(sky, 0);
    auto* water = engine::LayerColor::create({30, 90, 160, 255}, win.width, waterLine);
    water->setName("water");
    addChild(water, 1);

    auto* bobber = engine::LayerColor::create({230, 60, 40, 255}, kBobberSide, kBobberSide);
    bobber->setName("bobber");
    bobber->setPosition((win.width - kBobberSide) / 2, waterLine - kBobberSide / 2);
    // Up and down by the same distance, so the bobber does not drift; one round takes two seconds.
    bobber->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(1, {0, kBobHeight}),
                                  engine::MoveBy::create(1, {0, -kBobHeight})})));
    addChild(bobber, 2);

    marker_ = engine::LayerColor::create({255, 220, 0, 255}, kMarkerSide, kMarkerSide);
    marker_->setName("marker");
    marker_->setPosition((win.width - kMarkerSide) / 2, win.height * 0.25f);
    // The scene's children keep the marker alive; marker_ is only a plain pointer to it.
    addChild(marker_, 3);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; otherwise its end would not be delivered.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        moveMarker(touch->getLocation());
    };
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        // Only the release is handled, so a back key sent as press and release toggles once.
        if (key == engine::KeyCode::Back) toggleMarker();
    };
    events.addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void TestScene::moveMarker(engine::Vec2 location) {
    ++taps_;
    // The position is the lower left corner, so half the side is taken off to centre the marker: a
    // tap at (320, 568) puts it at (288, 536).
    marker_->setPosition(location.x - kMarkerSide / 2, location.y - kMarkerSide / 2);
    marker_->setColor({randomChannel(), randomChannel(), randomChannel()});
}

void TestScene::toggleMarker() {
    ++backs_;
    marker_->setVisible(!marker_->isVisible());
}

void TestScene::describe(engine::PropertyList& out) const {
    out.emplace_back("taps", static_cast<double>(taps_));
    out.emplace_back("backs", static_cast<double>(backs_));
}

}  // namespace desktop
