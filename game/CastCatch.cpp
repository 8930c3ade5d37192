// The catch test of the ascent and the presentation of each caught object; the rules of what a
// catch does to the cast are the game data's.
#include <cmath>
#include <cstdio>

#include "data/CatchRules.h"
#include "data/LocalizedString.h"
#include "data/MegaMeter.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/Cast.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "game/ZOrders.h"
#include "widgets/ScreenMetrics.h"

using namespace engine;

namespace {
// At this delay the nine frames numbered 3 to 11 play in 0.3 seconds.
constexpr float kExplosionFrameDelay = 0.033333335f;

// The objects among a node's children, into a list the caller keeps (no allocation once it
// has grown), each retained until releaseAll: handling one may remove others.
std::vector<FishSprite*>& fishOn(Node* node, std::vector<FishSprite*>& out) {
    // Clearing forgets the pointers without releasing them, so a list must have gone through
    // releaseAll since it was last filled; otherwise its objects would keep an extra reference.
    out.clear();
    for (Node* child : node->getChildren()) {
        if (auto* fish = dynamic_cast<FishSprite*>(child)) {
            fish->retain();
            out.push_back(fish);
        }
    }
    return out;
}

// Balances the retain made in fishOn. An object whose last reference goes here is destroyed, so
// pointers taken from the list must not be used afterwards.
void releaseAll(std::vector<FishSprite*>& objects) {
    for (FishSprite* fish : objects) fish->release();
    objects.clear();
}

// The point is given in the space of the node's parent, as getPosition and the bounding box are,
// and goes through world space. The node must have a parent.
Vec2 inSpaceOf(Node* target, Node* node, Vec2 point) {
    return target->convertToNodeSpace(node->getParent()->convertToWorldSpace(point));
}
}  // namespace

void Cast::catchTouched() {
    if (!water_ || !hook_) return;
    Rect hookBox = hook_->getBoundingBox();
    // Only the corner is converted; the width and height are carried over unchanged, which relies
    // on the water and the hook's parent sharing scale and orientation.
    Vec2 corner = inSpaceOf(water_, hook_, hookBox.origin);
    Rect hookInWaterBox(corner.x, corner.y, hookBox.size.width, hookBox.size.height);
    Vec2 hookInWater = inSpaceOf(water_, hook_, hook_->getPosition());

    // Children change as objects are caught: walk a snapshot, skipping what already left.
    for (FishSprite* fish : fishOn(water_, scratch_)) {
        // The room is tested again for each object because a catch changes the cast's values: the
        // object that fills the line stops the rest of the walk from catching. A bomb already
        // exploding is back in the water but marked uncatchable.
        if (fish->getParent() == water_ && !fish->uncatchable && lineHasRoom(values_.capacity) &&
            fish->getBoundingBox().intersects(hookInWaterBox)) {
            catchObject(fish, hookInWater);
        }
    }
    releaseAll(scratch_);
}

void Cast::catchObject(FishSprite* fish, Vec2 hookInWater) {
    Utils* utils = Utils::sharedUtils();
    Vec2 position = fish->getPosition();
    // Leaving the water drops the parent's reference; this one keeps the object alive until it has
    // been given its next parent.
    fish->retain();
    fish->removeFromParentAndCleanup(true);
    const FishInfo* row = utils->getFishInfo(fish->fishId);
    // Adding zero reads the count without changing it. It has to be read before the increment
    // below: on the very first catch the rule receives 0, and the stored count becomes 1
    // afterwards. An object with no table row is not counted.
    if (row) fish->catchesBefore = utils->incFishCatches(fish->fishId, 0);
    // The leading :: selects the free rule function instead of this method of the same name.
    const CatchResult caught =
        ::catchObject(values_, row, fish->catchesBefore, megaRunActive(screen_.megaEndTime()));
    presentCaught(fish, caught, position, hookInWater);
    if (row) utils->incFishCatches(fish->fishId, 1);
    fish->release();
}

// The object arrives without a parent, and each move except Vanish passes it to a helper that
// shows its outcome. Vanish returns early, so it gets neither the first-catch sound nor a value
// label.
void Cast::presentCaught(FishSprite* fish, const CatchResult& caught, Vec2 position,
                         Vec2 hookInWater) {
    Utils* utils = Utils::sharedUtils();
    switch (caught.move) {
        case CatchMove::ToMega:
            utils->playSound(caught.megaDelta > 0 ? "sfx_bonus.mp3" : "sfx_malus.mp3");
            flyToMega(fish, position, caught.megaDelta);
            break;
        case CatchMove::Explode:
            explodeBomb(fish, position);
            break;
        case CatchMove::ToWordHunt:
            utils->takeNextLetter();
            flyToWordHunt(fish, position);
            break;
        case CatchMove::ToHook:
            hangOnHook(fish, position, hookInWater);
            break;
        case CatchMove::Vanish:
            return;
    }
    if (caught.first) utils->playSound("sfx_flash.mp3");
    showValueLabel(caught.value, caught.first, position);
}

void Cast::hangOnHook(FishSprite* fish, Vec2 position, Vec2 hookInWater) {
    Utils::sharedUtils()->playSound("sfx_fish.mp3");
    // The start is the offset from the hook, so the object does not jump when its parent changes:
    // caught at (300, 400) with the hook at (280, 430), it starts at (20, -30) and slides to (0,
    // 0).
    fish->setPosition(position - hookInWater);
    fish->setFlippedX(false);
    hook_->addChild(fish);
    // The hooked flag is set only when the slide ends; until then swingCatch leaves the object's
    // rotation alone.
    fish->runAction(Sequence::create(
        {MoveTo::create(0.1f, {0, 0}), CallFunc::create([fish] { fish->setHooked(true); })}));
    screen_.updateGui(0);
}

void Cast::explodeBomb(FishSprite* fish, Vec2 position) {
    // Must be set before the bomb returns to the water, or the next catch test could catch it
    // again while it explodes.
    fish->uncatchable = true;
    Utils::sharedUtils()->playSound("sfx_bomb.mp3");
    fish->setPosition(position);
    water_->addChild(fish, zorder::water::object);
    std::vector<SpriteFrame*> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // A frame the cache does not hold is left out, which shortens the animation.
    for (int i = 3; i <= 11; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "bomb_explosion_%02d.png", i);
        if (cache->hasSpriteFrame(name)) frames.push_back(cache->getSpriteFrameByName(name));
    }
    fish->runAction(Sequence::create(
        {Animate::create(Animation::createWithSpriteFrames(frames, kExplosionFrameDelay)),
         RemoveSelf::create()}));
    dropHookedFish();
}

void Cast::flyToWordHunt(FishSprite* fish, Vec2 position) {
    Utils::sharedUtils()->playSound("sfx_dice.mp3");
    // Converted to the screen's space, so the die's flight no longer follows the moving water.
    fish->setPosition(screen_.convertToNodeSpace(water_->convertToWorldSpace(position)));
    screen_.addChild(fish, zorder::screen::flyingObject);
    fish->runAction(
        Sequence::create({ScaleTo::create(0.25f, 1.5f),
                          Spawn::create({MoveTo::create(0.5f, {0.5f * screenSize().width, -100}),
                                         ScaleTo::create(0.5f, 0.01f)}),
                          RemoveSelf::create()}));
}

void Cast::flyToMega(FishSprite* fish, Vec2 position, int delta) {
    Sprite* megaSprite = screen_.megaSprite();
    // With no meter sprite to fly to, the change is applied at once. Otherwise it waits for the
    // flight to end, 0.75 seconds later.
    if (!megaSprite) {
        screen_.updateMega(delta);
        return;
    }
    Vec2 megaInWater = inSpaceOf(water_, megaSprite, megaSprite->getPosition());
    fish->setPosition(position - megaInWater);
    megaSprite->addChild(fish);
    GameScene* screen = &screen_;
    fish->runAction(Sequence::create(
        {ScaleTo::create(0.25f, 1.5f),
         Spawn::create({MoveTo::create(0.5f, {38, 30}), ScaleTo::create(0.5f, 0.01f)}),
         CallFunc::create([screen, delta] { screen->updateMega(delta); }), RemoveSelf::create()}));
}

void Cast::showValueLabel(int value, bool first, Vec2 position) {
    char text[32];
    // The sign is always written: 25 gives "+25" and 0 gives "+0". On a first catch the text is
    // replaced by the localized word, but the colour below still follows the value.
    std::snprintf(text, sizeof text, "%+d", value);
    std::string shown = first ? LocalizedString("0211", "NEW!") : std::string(text);
    Label* label = Utils::sharedUtils()->createWithTTF(
        shown, "fonts/foo.ttf", 40, {200, 50}, TextHAlignment::LEFT, TextVAlignment::CENTER);
    if (!label) return;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setTextColor(value >= 1 ? Color4B{244, 182, 61, 255} : Color4B{254, 75, 50, 255});
    label->enableOutline({0, 0, 0, 255}, 1);
    label->setOverflow(Label::Overflow::SHRINK);
    label->setPosition(position);
    label->setOpacity(0);
    water_->addChild(label, zorder::water::valueLabel);
    label->runAction(Sequence::create(
        {FadeIn::create(0.1f), DelayTime::create(1), FadeOut::create(0.3f), RemoveSelf::create()}));
}

void Cast::dropHookedFish() {
    Utils* utils = Utils::sharedUtils();
    int half = static_cast<int>(0.5f * screenSize().width);
    // Runs inside the catch test's walk over scratch_: a list of its own (bombs are rare).
    std::vector<FishSprite*> hooked;
    for (FishSprite* fish : fishOn(hook_, hooked)) {
        // Also cancels a slide onto the hook that has not finished, together with its callback.
        // The object stays a child of the hook while it falls, then removes itself.
        fish->stopAllActions();
        fish->runAction(Sequence::create(
            {MoveBy::create(0.5f, {static_cast<float>(utils->randVal(-half, half)), -500}),
             RemoveSelf::create()}));
    }
    releaseAll(hooked);
}

void Cast::swingCatch(float dt, bool landing) {
    if (!hook_) return;
    Utils* utils = Utils::sharedUtils();
    for (FishSprite* fish : fishOn(hook_, scratch_)) {
        const FishInfo* info = utils->getFishInfo(fish->fishId);
        if (!fish->hooked || !info) continue;
        float r = fish->getRotation();
        if (landing) {
            // Degrees per second: a frame of 1/60 second turns the catch by 20 degrees.
            r += 1200 * dt;
        } else {
            // The catch leans against the hook's sideways offset from the line's top. On a 640
            // wide screen with the top at 320 and the hook at 384, the lean is -64 / 640 * 150 =
            // -15, giving -15 or -105 degrees.
            float target = (info->hookedLevel > 0 ? 0.0f : -90.0f) +
                           (lineTop_.x - hook_->getPositionX()) / screenSize().width * 150;
            // The gap is divided by a random 0.5 to 1.5, so a gap of 30 degrees moves by 20 to 60
            // and may overshoot, which makes the catch wriggle. Within 3 degrees it rests. The
            // step is per frame and does not use dt.
            if (std::fabs(target - r) > 3) r += (target - r) / (utils->randVal(10, 30) / 20.0f);
        }
        fish->setRotation(r);
    }
    releaseAll(scratch_);
}
