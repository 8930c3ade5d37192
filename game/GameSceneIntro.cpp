// The fishing screen's opening and closing animations and the white curtain.
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/GameScene.h"
#include "game/ZOrders.h"

using namespace engine;

namespace {
// boatAnim plays the screen's opening or closing, and fadeAnim draws the white curtain for both.
// On the way in, the curtain parts while the boat passes and returns, and the last callback sets
// kReady before checking offline earnings. On the way out, the boat leaves, the curtain closes,
// and the state changes to kRebuild.
Size winSize() {
    return Director::getInstance()->getWinSize();
}
}  // namespace

void GameScene::boatAnim(int direction) {
    Size win = winSize();
    for (Node* node : std::initializer_list<Node*>{topBar, bottomPanel, tapLabel, offlineLabel,
                                                   playSign, gallerySign, mapSign, cashSign}) {
        // The controls are hidden for both directions, and nothing here shows them again.
        if (node) node->setVisible(false);
    }
    if (!boatLayer) return;
    boatLayer->stopAllActions();
    boatLayer->setVisible(true);

    if (direction < 1) {
        // The pause must outlast the curtain. Its last strip waits 0.75 seconds and moves for 0.3,
        // so it closes after 1.05, and 1.5 leaves a margin before the rebuild.
        boatLayer->runAction(Sequence::create(
            {MoveTo::create(2, {-3 * win.width, boatLayer->getPositionY()}),
             CallFunc::create([this] { fadeAnim(-1, 0.3f); }), DelayTime::create(1.5f),
             CallFunc::create([this] { changeState(kRebuild); })}));
        return;
    }

    fadeAnim(1, 0.3f);
    boatLayer->setPosition(win.width, 300);
    boatLayer->setScale(0.5f * boatScale);
    if (boatWaterBack) {
        boatWaterBack->setVisible(true);
        // The 4.5 seconds match the boat's first pass, 0.5 waiting and 4 sailing.
        boatWaterBack->runAction(Sequence::create({DelayTime::create(4.5f), Hide::create()}));
    }
    // The boat first crosses at half size. Once it is off the left side it jumps further out and
    // grows to full size in a hundredth of a second, unseen, then sails to its place.
    boatLayer->runAction(
        Sequence::create({DelayTime::create(0.5f), MoveTo::create(4, {-1.7f * win.width, 300}),
                          Spawn::create({MoveTo::create(0.01f, {-2.5f * win.width, 0}),
                                         ScaleTo::create(0.01f, boatScale)}),
                          MoveTo::create(3, {0, 0}), CallFunc::create([this] {
                              changeState(kReady);
                              checkOffline();
                          })}));

    if (logoSprite) {
        float y = logoSprite->getPositionY();
        logoSprite->setVisible(true);
        logoSprite->setOpacity(0);
        logoSprite->setPosition(-win.width, y);
        // The logo comes from the left and the title from the right. The title starts half a
        // second later but stays half a second less, so both are gone after 6 seconds.
        logoSprite->runAction(Sequence::create(
            {DelayTime::create(1),
             Spawn::create({FadeIn::create(0.5f), MoveTo::create(0.5f, {0.5f * win.width, y})}),
             DelayTime::create(4), FadeOut::create(0.5f), Hide::create()}));
    }
    if (titleSprite) {
        float y = titleSprite->getPositionY();
        titleSprite->setVisible(true);
        titleSprite->setOpacity(0);
        titleSprite->setPosition(2 * win.width, y);
        titleSprite->runAction(Sequence::create(
            {DelayTime::create(1.5f),
             Spawn::create({FadeIn::create(0.5f), MoveTo::create(0.5f, {0.5f * win.width, y})}),
             DelayTime::create(3.5f), FadeOut::create(0.5f), Hide::create()}));
    }
}

void GameScene::fadeAnim(int direction, float t) {
    Size win = winSize();
    // The extra unit makes neighbours overlap, so rounding leaves no gaps between strips.
    float stripWidth = win.width / 6 + 1;
    for (int i = 0; i < 6; ++i) {
        DrawNode* strip = DrawNode::create();
        strip->drawSolidRect({0, 0}, {stripWidth, win.height}, {1, 1, 1, 1});
        strip->setAnchorPoint({0, 0});
        strip->setTag(tags::curtainStrip);
        // Even strips travel from or to above the screen, odd ones below.
        float farY = i % 2 == 0 ? win.height : -win.height;
        float x = stripWidth * i;
        addChild(strip, zorder::screen::curtain);
        if (direction <= 0) {
            strip->setPosition(x, farY);
            strip->setOpacity(0);
            // Closing starts at the right: strip 5 moves at once and strip 0 last. These strips
            // stay on the screen when done.
            strip->runAction(
                Sequence::create({DelayTime::create(t * 0.5f * (5 - i)),
                                  Spawn::create({FadeIn::create(t), MoveTo::create(t, {x, 0})})}));
        } else {
            strip->setPosition(x, 0);
            // Opening starts at the left, and each strip removes itself after leaving.
            strip->runAction(
                Sequence::create({DelayTime::create(t * 0.5f * i),
                                  Spawn::create({FadeOut::create(t), MoveTo::create(t, {x, farY})}),
                                  RemoveSelf::create()}));
        }
    }
}
