/*
 * Lays out one sprite per letter, picking each picture by the letter itself; an empty string adds
 * nothing.
 */
#include "widgets/DiceStrip.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace {
constexpr float kBob = 5, kBobSeconds = 0.5f;
}  // namespace

void addDiceStrip(engine::Node* parent, const std::string& letters, float width,
                  const DiceStripLook& look) {
    const float count = static_cast<float>(letters.size());
    // Five letters 80 apart in a width of 640 start at (640 - 320) / 2 = 160 and end at 480.
    const float left = (width - look.spacing * (count - 1)) / 2;
    for (size_t i = 0; i < letters.size(); ++i) {
        auto* die =
            engine::Sprite::createWithSpriteFrameName(std::string("dice_") + letters[i] + ".png");
        die->setAnchorPoint({0.5f, 0});
        die->setScale(look.scale);
        die->setPosition(left + look.spacing * float(i), look.y);
        if (look.bob) {
            // Odd indexes rise first and even ones sink first; the second move undoes the first,
            // so no die drifts.
            const float first = i % 2 == 1 ? kBob : -kBob;
            die->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::MoveBy::create(kBobSeconds, {0, first}),
                                          engine::MoveBy::create(kBobSeconds, {0, -first})})));
        }
        parent->addChild(die);
    }
}
