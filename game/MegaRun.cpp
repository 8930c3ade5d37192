// A run of Mega Fish mode: its end, its music and the side decorations.
#include "game/MegaRun.h"

#include "data/MegaMeter.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "game/Jingles.h"
#include "game/ZOrders.h"

using namespace engine;

namespace {
constexpr float kSlideSeconds = 0.5f;

// Back and forth between two places for as long as the run lasts.
void slideForever(Sprite* decoration, Vec2 out, Vec2 in) {
    // Ends a slide-out still under way, whose closing Hide would otherwise make the decoration
    // vanish in the middle of the new run.
    decoration->stopAllActions();
    decoration->setVisible(true);
    decoration->setPosition(out);
    decoration->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(kSlideSeconds, in), MoveTo::create(kSlideSeconds, out)})));
}

void slideOut(Sprite* decoration, Vec2 out) {
    // A decoration already hidden stays as it is, so a repeated call is harmless. A visible one
    // leaves its endless slide and moves out from wherever it is.
    if (!decoration || !decoration->isVisible()) return;
    decoration->stopAllActions();
    decoration->runAction(Sequence::create({MoveTo::create(kSlideSeconds, out), Hide::create()}));
}

// Scaled to the screen's height, at its edge.
Sprite* decoration(const char* frame, Vec2 anchor, float x) {
    const Size win = Director::getInstance()->getWinSize();
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(anchor);
    // A frame of zero height keeps its scale, which avoids a division by zero.
    if (sprite->getContentSize().height > 0)
        sprite->setScaleXY(1, win.height / sprite->getContentSize().height);
    sprite->setPosition(x, 0);
    sprite->setVisible(false);
    return sprite;
}
}  // namespace

MegaRun::MegaRun(Layer& screen, Jingles& jingles) : screen_(screen), jingles_(jingles) {
    // Anchored by its lower right corner at x 0, the left decoration lies wholly off the screen;
    // the right one mirrors this at the screen's width.
    left_ = decoration("mega_left.png", {1, 0}, 0);
    screen_.addChild(left_, zorder::screen::megaDecoration);
    right_ = decoration("mega_right.png", {0, 0}, Director::getInstance()->getWinSize().width);
    screen_.addChild(right_, zorder::screen::megaDecoration);
}

void MegaRun::start(double now) {
    // A start during a run sets the end anew from this `now`; the time left over is not added.
    endTime_ = now + kMegaRunSeconds;
    jingles_.play("music_mega.mp3");
    const float width = Director::getInstance()->getWinSize().width;
    // The way in is the decoration's own scaled width, so at its inner end it stands fully on the
    // screen, flush with the edge.
    if (left_) slideForever(left_, {0, 0}, {left_->getBoundingBox().size.width, 0});
    if (right_) slideForever(right_, {width, 0}, {width - right_->getBoundingBox().size.width, 0});
}

void MegaRun::hideDecorations() {
    slideOut(left_, {0, 0});
    slideOut(right_, {Director::getInstance()->getWinSize().width, 0});
}
