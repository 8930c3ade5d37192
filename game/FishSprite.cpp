/*
 * Sets up a hookable sprite from its table row and a set of random draws, then keeps it swimming
 * with endless actions. Each way in ends at the initFish that takes a Placement; the overloads
 * with loose arguments first make one with placementOf. That initFish sets the frame, flip and
 * scale before it calls startAnim, which measures the sprite to lay out its path. The frame
 * animation and the swim run side by side as separate actions.
 */
#include "game/FishSprite.h"

#include <cstdio>
#include <vector>

#include "data/GameRandom.h"
#include "data/SwimPath.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {
constexpr float kSwimFrameDelay = 0.06666667f;

// The pattern is used as a printf format, so it may hold at most one integer conversion. Without
// one, as for a die, the number is ignored. Names are cut at 63 characters.
std::string fillPattern(const std::string& pattern, int number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), number);
    return buffer;
}

// Returns a pattern for fillPattern: %%d comes out of the first formatting as %d, so id 3 gives
// "fish03_%d.png" and frame 0 then "fish03_0.png". Dice and bombs are tested first, so the
// background flag doesn't change their names.
std::string patternFor(const FishInfo* info, int id, bool background, char letter) {
    char buffer[64];
    ObjectKind kind = info ? kindOf(*info) : ObjectKind::Fish;
    if (kind == ObjectKind::LetterDie) {
        std::snprintf(buffer, sizeof buffer, "dice_%c.png", letter);
    } else if (kind == ObjectKind::Bomb) {
        return "bomb_idle_%02d.png";
    } else if (background) {
        std::snprintf(buffer, sizeof buffer, "fish%02d_%%d_shadow.png", id);
    } else {
        std::snprintf(buffer, sizeof buffer, "fish%02d_%%d.png", id);
    }
    return buffer;
}

// An object placed by hand, drawing its sprite's values from the game's random source.
Placement placementOf(int id, int direction, bool background, char letter) {
    Placement placement;
    placement.id = id;
    placement.direction = direction;
    placement.background = background;
    placement.letter = letter;
    // An unknown id keeps the default draws; initFish returns before it would use them.
    if (const FishInfo* info = Utils::sharedUtils()->getFishInfo(id)) {
        GameRandom random;
        placement.draws = drawSprite(*info, background, random);
    }
    return placement;
}

// A straight move, eased with sine out when asked.
FiniteTimeAction* leg(float time, Vec2 to, bool eased) {
    ActionInterval* move = MoveTo::create(time, to);
    // The cast gives both branches of the conditional one type.
    return eased ? static_cast<FiniteTimeAction*>(EaseSineOut(move)) : move;
}
}  // namespace

FishSprite* FishSprite::createFish(int id, Vec2 position, int direction, bool background,
                                   char letter) {
    return createFish(placementOf(id, direction, background, letter), position);
}

// Null only when init fails. An unknown id still yields a sprite, but one without a frame or
// actions. The result is autoreleased, so a caller that keeps it must retain it or add it to a
// parent.
FishSprite* FishSprite::createFish(const Placement& placement, Vec2 position) {
    auto* fish = new FishSprite();
    if (!fish->init()) {
        fish->release();
        return nullptr;
    }
    fish->autorelease();
    fish->initFish(placement, position);
    return fish;
}

void FishSprite::initFish(int id, Vec2 position, int dir, bool background, char dieLetter) {
    initFish(placementOf(id, dir, background, dieLetter), position);
}

void FishSprite::initFish(const Placement& placement, Vec2 position) {
    const FishInfo* info = Utils::sharedUtils()->getFishInfo(placement.id);
    const bool background = placement.background;
    fishId = placement.id;
    direction = placement.direction;
    setPosition(position);
    hooked = false;
    uncatchable = background;
    letter = placement.letter;
    catchesBefore = 0;
    if (!info) return;
    framePattern_ = patternFor(info, fishId, background, letter);
    // Frame 0 gives the sprite its size, which startAnim needs for the bounding box.
    setSpriteFrame(fillPattern(framePattern_, 0));
    swimTime = swimSeconds(placement.draws, background);
    spanPercent_ = placement.draws.spanPercent;

    if (!background) {
        std::vector<SpriteFrame*> frames;
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        for (int i = 0; i < info->frameCount; ++i) {
            std::string name = fillPattern(framePattern_, i);
            // Numbers with no frame in the cache are skipped, so gaps shorten the animation. A
            // die's pattern yields the same name on each pass.
            if (cache->hasSpriteFrame(name)) frames.push_back(cache->getSpriteFrameByName(name));
        }
        if (!frames.empty()) {
            runAction(RepeatForever::create(
                Animate::create(Animation::createWithSpriteFrames(frames, kSwimFrameDelay))));
        }
    }
    // Flip and scale must be set before startAnim, which reads the flip and the scaled width. A
    // scalePercent of 60 gives a scale of 0.6.
    if (letter == 0 && direction < 0) setFlippedX(true);
    setScale(background ? placement.draws.scalePercent / 100.0f : 0.75f);
    if (background) setOpacity(150);
    startAnim();
}

void FishSprite::startAnim() {
    const FishInfo* info = Utils::sharedUtils()->getFishInfo(fishId);
    const SwimPath path = swimPath(info ? info->moveStyle : 0, swimTime, spanPercent_,
                                   getBoundingBox().size.width, isFlippedX(), getPositionY());
    // From here on swimTime holds the time of one leg, no longer the swimSeconds result that went
    // into swimPath.
    swimTime = path.legTime;
    // The first turn mirrors an unmirrored sprite, the second turns it back; dice never mirror.
    const bool isDie = letter != 0;
    const bool startsFlipped = isFlippedX();
    std::vector<FiniteTimeAction*> actions;
    for (int i = 0; i < path.count; ++i) {
        const SwimLeg& step = path.legs[static_cast<size_t>(i)];
        actions.push_back(leg(path.legTime, {step.x, step.y}, step.eased));
        if (step.turn == SwimTurn::None) continue;
        // The facing is worked out now and captured by value, so every repeat sets the same one
        // instead of toggling. A sprite that starts flipped gets false at the first turn and true
        // at the second.
        const bool flipped =
            !isDie && (step.turn == SwimTurn::First ? !startsFlipped : startsFlipped);
        actions.push_back(CallFunc::create([this, flipped] { setFlippedX(flipped); }));
    }
    // The legs move to absolute points, so each repeat heads for the same places from wherever the
    // last leg ended.
    runAction(RepeatForever::create(Sequence::create(actions)));
}

void FishSprite::describe(PropertyList& out) const {
    Sprite::describe(out);
    out.emplace_back("fishId", static_cast<double>(fishId));
    out.emplace_back("hooked", hooked);
    out.emplace_back("uncatchable", uncatchable);
}
