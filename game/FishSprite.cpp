#include "game/FishSprite.h"

#include <cstdio>
#include <vector>

#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {
constexpr float kSwimFrameDelay = 0.06666667f;
constexpr float kColumnWidth = 640;

std::string fillPattern(const std::string& pattern, int number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), number);
    return buffer;
}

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

// A straight move, eased with sine out when asked.
FiniteTimeAction* leg(float time, Vec2 to, bool eased) {
    ActionInterval* move = MoveTo::create(time, to);
    return eased ? static_cast<FiniteTimeAction*>(EaseSineOut(move)) : move;
}
}  // namespace

FishSprite* FishSprite::createFish(int id, Vec2 position, int direction, bool background,
                                   char letter) {
    auto* fish = new FishSprite();
    if (!fish->init()) {
        fish->release();
        return nullptr;
    }
    fish->autorelease();
    fish->initFish(id, position, direction, background, letter);
    return fish;
}

void FishSprite::initFish(int id, Vec2 position, int dir, bool background, char dieLetter) {
    Utils* utils = Utils::sharedUtils();
    const FishInfo* info = utils->getFishInfo(id);
    fishId = id;
    direction = dir;
    setPosition(position);
    hooked = false;
    uncatchable = background;
    letter = dieLetter;
    catchesBefore = 0;
    if (!info) return;
    framePattern_ = patternFor(info, id, background, dieLetter);
    setSpriteFrame(fillPattern(framePattern_, 0));

    int f = 100 - (info->speed * 90) / 50;
    swimTime = utils->randVal(static_cast<int>(0.8 * f), static_cast<int>(1.2 * f)) / 10.0f;

    if (!background) {
        std::vector<SpriteFrame*> frames;
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        for (int i = 0; i < info->frameCount; ++i) {
            std::string name = fillPattern(framePattern_, i);
            if (cache->hasSpriteFrame(name)) frames.push_back(cache->getSpriteFrameByName(name));
        }
        if (!frames.empty()) {
            runAction(RepeatForever::create(
                Animate::create(Animation::createWithSpriteFrames(frames, kSwimFrameDelay))));
        }
    }
    if (letter == 0 && direction < 0) setFlippedX(true);
    setScale(0.75f);
    if (background) {
        swimTime *= 5;
        setScale(utils->randVal(10, 50) / 100.0f);
        setOpacity(150);
    }
    startAnim();
}

void FishSprite::startAnim() {
    Utils* utils = Utils::sharedUtils();
    const FishInfo* info = utils->getFishInfo(fishId);
    int style = info ? info->moveStyle : 0;
    float w = getBoundingBox().size.width;
    bool mirrored = isFlippedX();
    float a = mirrored ? -w : kColumnWidth + w;
    float b = mirrored ? kColumnWidth + w : -w;
    float y = getPositionY();
    bool isDie = letter != 0;
    // The first turn mirrors an unmirrored sprite, the second turns it back; dice never mirror.
    bool startsFlipped = isFlippedX();
    auto firstTurn = [this, isDie, startsFlipped]() -> FiniteTimeAction* {
        bool flipped = !isDie && !startsFlipped;
        return CallFunc::create([this, flipped] { setFlippedX(flipped); });
    };
    auto secondTurn = [this, isDie, startsFlipped]() -> FiniteTimeAction* {
        bool flipped = !isDie && startsFlipped;
        return CallFunc::create([this, flipped] { setFlippedX(flipped); });
    };

    std::vector<FiniteTimeAction*> path;
    float t = swimTime;
    auto span = [&](int low, int high) { return (b - a) * utils->randVal(low, high) / 100.0f; };
    if (style == 2) {
        swimTime = t = t * 0.25f;
        float s = span(20, 30);
        path = {leg(t, {b - s, y + 50}, false),
                leg(t, {b - 2 * s, y + 50}, false),
                leg(t, {b - 3 * s, y - 50}, false),
                leg(t, {a, y}, false),
                firstTurn(),
                leg(t, {a + s, y - 50}, false),
                leg(t, {a + 2 * s, y - 50}, false),
                leg(t, {a + 3 * s, y + 50}, false),
                leg(t, {b, y}, false),
                secondTurn()};
    } else if (style == 4 || style == 5) {
        swimTime = t = t / 3;
        bool hops = style == 4;
        float s = hops ? span(25, 40) : span(40, 60);
        if (hops) {
            path = {leg(t, {b - s, y + 40}, true), leg(t, {b - 2 * s, y + 80}, true),
                    leg(t, {a, y}, true),          firstTurn(),
                    leg(t, {a + s, y - 40}, true), leg(t, {a + 2 * s, y - 80}, true),
                    leg(t, {b, y}, true),          secondTurn()};
        } else {
            path = {leg(t, {b - s, y}, true), leg(t, {b - s, y + 50}, true),
                    leg(t, {a, y}, true),     firstTurn(),
                    leg(t, {a + s, y}, true), leg(t, {a + s, y - 50}, true),
                    leg(t, {b, y}, true),     secondTurn()};
        }
    } else {
        float rise = style == 3 ? 20.0f : style >= 6 ? 80.0f : 0.0f;
        path = {leg(t, {a, y + rise}, false), firstTurn(), leg(t, {b, y - rise}, false),
                secondTurn()};
    }
    runAction(RepeatForever::create(Sequence::create(path)));
}

void FishSprite::describe(PropertyList& out) const {
    Sprite::describe(out);
    out.emplace_back("fishId", static_cast<double>(fishId));
    out.emplace_back("hooked", hooked);
    out.emplace_back("uncatchable", uncatchable);
}
