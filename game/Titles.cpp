// The intro's titles and the white curtain.
#include "game/Titles.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "game/Tags.h"
#include "game/ZOrders.h"
#include "widgets/ScreenMetrics.h"

using namespace engine;

namespace {
// Shows it transparent at x, then after `wait` it fades in while gliding to the middle, stays,
// fades out and hides.
void glideIn(Sprite* sprite, float fromX, float wait, float stay) {
    // Only x changes, so each title keeps the height the constructor gave it. From the call to the
    // Hide it takes wait + 0.5 + stay + 0.5 seconds.
    Size win = screenSize();
    float y = sprite->getPositionY();
    sprite->setVisible(true);
    sprite->setOpacity(0);
    sprite->setPosition(fromX, y);
    sprite->runAction(Sequence::create(
        {DelayTime::create(wait),
         Spawn::create({FadeIn::create(0.5f), MoveTo::create(0.5f, {0.5f * win.width, y})}),
         DelayTime::create(stay), FadeOut::create(0.5f), Hide::create()}));
}
}  // namespace

Titles::Titles(Layer& screen) : screen_(screen) {
    Size win = screenSize();
    Rect safe = Director::getInstance()->getSafeAreaRect();
    logo_ = Sprite::createWithSpriteFrameName("logo_kvr.png");
    logo_->setAnchorPoint({0.5f, 1});
    logo_->setScale(0.8f);
    logo_->setPosition(0.5f * win.width, safe.maxY());
    logo_->setVisible(false);
    screen_.addChild(logo_, zorder::screen::logo);
    title_ = Sprite::createWithSpriteFrameName("title.png");
    title_->setAnchorPoint({0.5f, 1});
    // The title's top edge touches the logo's bottom edge. The 0.8 here is the logo's scale, since
    // its content size is unscaled; the two must change together.
    title_->setPosition(0.5f * win.width, safe.maxY() - logo_->getContentSize().height * 0.8f);
    title_->setVisible(false);
    title_->setScale(0.8f);
    screen_.addChild(title_, zorder::screen::logo);
}

void Titles::playIntro() {
    Size win = screenSize();
    // The logo comes from the left and the title from the right, half a second later. The stays
    // make up for it: 1 + 0.5 + 4 and 1.5 + 0.5 + 3.5 both give 5.5 s, so they fade out together.
    if (logo_) glideIn(logo_, -win.width, 1, 4);
    if (title_) glideIn(title_, 2 * win.width, 1.5f, 3.5f);
}

void Titles::skip() {
    for (Sprite* sprite : {logo_, title_}) {
        if (!sprite) continue;
        // Must come first, or the running sequence would go on changing position and opacity.
        sprite->stopAllActions();
        sprite->setVisible(false);
        sprite->setOpacity(0);
    }
}

void Titles::curtain(int direction, float t) {
    Size win = screenSize();
    // The extra unit leaves no gap at the right edge: at a width of 640 the six strips cover 646.
    float stripWidth = win.width / 6 + 1;
    for (int i = 0; i < 6; ++i) {
        DrawNode* strip = DrawNode::create();
        strip->drawSolidRect({0, 0}, {stripWidth, win.height}, {1, 1, 1, 1});
        strip->setAnchorPoint({0, 0});
        strip->setTag(tags::curtainStrip);
        // Neighbouring strips move opposite ways, the even ones over the top edge and the odd ones
        // under the bottom.
        float farY = i % 2 == 0 ? win.height : -win.height;
        float x = stripWidth * i;
        screen_.addChild(strip, zorder::screen::curtain);
        // Closing starts with the rightmost strip, and 0 counts as closing. The last strip starts
        // after 2.5 t, so the whole takes 3.5 t. These strips stay in place and keep the screen
        // covered.
        if (direction <= 0) {
            strip->setPosition(x, farY);
            strip->setOpacity(0);
            strip->runAction(
                Sequence::create({DelayTime::create(t * 0.5f * (5 - i)),
                                  Spawn::create({FadeIn::create(t), MoveTo::create(t, {x, 0})})}));
        } else {
            // Opening starts at the left with strips that already cover the screen, and each
            // removes itself once it is out.
            strip->setPosition(x, 0);
            strip->runAction(
                Sequence::create({DelayTime::create(t * 0.5f * i),
                                  Spawn::create({FadeOut::create(t), MoveTo::create(t, {x, farY})}),
                                  RemoveSelf::create()}));
        }
    }
}
