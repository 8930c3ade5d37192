// The catch coming out of the water, the two endings after a collect, and the payout with its
// burst, amount and record line.
#include "game/Payout.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/CollectRules.h"
#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "game/Boat.h"
#include "game/Cast.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/ZOrders.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {
constexpr Color4B kLossText{254, 75, 50, 255};
// Wide enough for the record line on one line in every language ("RECORDE: 9999999").
constexpr float kPayoutBoxWidth = 300, kPayoutBoxHeight = 100;
constexpr float kPayoutSwellSeconds = 1, kPayoutFadeSeconds = 0.3f;
constexpr float kBurstSeconds = 2;
constexpr float kRestingBoat = -0.2f;  // screen widths: the boat while the catch is shown

// One line of the payout box, 50 high and as wide as the box: the amount at y 50 and the record at
// y 0 fill its height of 100. The result may be null, so callers check it before adding it.
Label* payoutLabel(const std::string& text, float size, Color4B color, float y) {
    TextStyle style;
    style.size = size;
    style.box = Size(kPayoutBoxWidth, 50);
    style.color = color;
    style.anchor = {0, 0};
    Label* label = makeTextLabel(text, style);
    if (label) label->setPosition(0, y);
    return label;
}
}  // namespace

Payout::Payout(GameScene& screen) : screen_(screen) {}

// Collects the fish first, then moves each one to the screen, and only afterwards hides the hook
// they hung on. The dialog comes last because its delay is the length of the bear's animation, or
// 0 when there is no bear.
void Payout::presentCatch() {
    Utils::sharedUtils()->playSound("sfx_water.mp3");
    Sprite* hook = screen_.hook();
    // Moving the catch off the hook changes its children: walk a copy.
    std::vector<std::pair<FishSprite*, size_t>> caught;
    const std::vector<Node*>& children = hook->getChildren();
    // Counts all the hook's children, fish or not, and is taken before any leaves. The indices in
    // `caught` refer to this same count, so the places worked out from both stay consistent.
    const size_t count = children.size();
    for (size_t i = 0; i < count; ++i) {
        if (auto* fish = dynamic_cast<FishSprite*>(children[i])) caught.emplace_back(fish, i);
    }
    // Shared by the calls below: each newly caught species raises it by one, which gives the next
    // one its place.
    int newShown = 0;
    for (auto [fish, index] : caught) bringUpCaught(fish, index, count, newShown);

    screen_.cast().hideHook();
    float delay = 0;
    if (SkeletonAnimation* bear = screen_.boat().rodBear()) {
        bear->setVisible(true);
        bear->setAnimation(0, "fishing_end", false);
        delay = GameScene::getAnimDuration(bear, "fishing_end");
    }
    screen_.boat().moveTo(kRestingBoat, 1);
    screen_.showCollectDialog(screen_.collectAmount(), delay, tags::RewardDialog::Catch);
}

// Known species line up along the top and sink away; a species caught for the first time is
// framed, labelled "NEW!" and lined up from the right.
void Payout::bringUpCaught(FishSprite* fish, size_t index, size_t count, int& newShown) {
    Utils* utils = Utils::sharedUtils();
    Size win = screenSize();
    // Leaving the hook drops the parent's reference; this one keeps the fish alive until the
    // screen has taken it over.
    RefPtr<FishSprite> keep(fish);
    fish->removeFromParentAndCleanup(true);
    // The fish's own position was relative to the hook. Now that it becomes the screen's child, it
    // starts from the hook's place on the screen.
    fish->setPosition(screen_.hook()->getPosition());
    screen_.addChild(fish, zorder::screen::flyingObject);
    // The random flight time lets the fish arrive at different moments: with 4 children on the
    // hook it lies between 0.35 and 0.5 s.
    const float t = static_cast<float>(utils->randVal(1, static_cast<int>(count))) * 0.05f + 0.3f;

    if (fish->catchesBefore > 0) {
        // The place follows the child's index on the hook. With a width of 640 and 4 children the
        // step is about 107, so index 0 goes to 107 and index 3 to 427, and none reaches the right
        // edge.
        const Vec2 target(win.width / static_cast<float>(count + 2) * static_cast<float>(index + 1),
                          0.85f * win.height);
        fish->runAction(Sequence::create(
            {Spawn::create(
                 {MoveTo::create(t, target), ScaleTo::create(t, 0.2f), RotateTo::create(t, 0)}),
             Spawn::create({FadeOut::create(0.3f), MoveBy::create(0.3f, {0, -250})}),
             RemoveSelf::create()}));
        return;
    }

    // The first new species stands 120 from the right edge, the second 190, the third 260.
    const Vec2 target(win.width - 120 - 70.0f * static_cast<float>(newShown), 0.65f * win.height);
    const Size size = fish->getContentSize();
    // Fits the fish into 205 by 117 with a margin of 5 percent, keeping its proportions: a fish of
    // 410 by 117 gets min(0.5, 1) * 0.95 = 0.475. An empty size keeps scale 1 instead of dividing
    // by zero.
    const float s = size.width > 0 && size.height > 0
                        ? std::min(205 / size.width, 117 / size.height) * 0.95f
                        : 1.0f;
    fish->setAnchorPoint({0.5f, 0.5f});
    Sprite* frame = Sprite::createWithSpriteFrameName("box_help.png");
    frame->setPosition(size.width / 2, size.height / 2);
    frame->setOpacity(0);
    // The frame is the fish's child and shrinks with it. The inverse scale cancels that, so once
    // the fish has reached scale s the frame shows at its own size.
    frame->setScale(1 / s);
    fish->addChild(frame, -1);
    TextStyle style;
    style.size = 25;
    style.box = Size(86, 36);
    style.color = kGoldText;
    style.outline = 2;
    if (Label* label = makeTextLabel(LocalizedString("0211", "NEW!"), style)) {
        label->setPosition(130, 120);
        label->setOpacity(0);
        frame->addChild(label, 2);
        label->runAction(Sequence::create({DelayTime::create(t), FadeIn::create(0.2f)}));
    }
    // Waits out the flight time t, so that frame, label and sound come when the fish has arrived.
    // The 0.2 s of fading in are part of the 0.5 s for which the fish then rests.
    frame->runAction(
        Sequence::create({DelayTime::create(t), FadeIn::create(0.2f),
                          CallFunc::create([utils] { utils->playSound("sfx_new.mp3"); })}));
    fish->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(t, target), ScaleTo::create(t, s), RotateTo::create(t, 0)}),
         DelayTime::create(0.5f),
         Spawn::create({FadeOut::create(0.3f), ScaleTo::create(0.3f, 0.2f),
                        MoveBy::create(0.3f, {200, -400})}),
         RemoveSelf::create()}));
    // Counted only on this path, so known species among the catch leave no gaps in the row.
    ++newShown;
}

// The callbacks run later, so they hold their own copy of `paid`; `this` is held as a bare pointer
// and must still exist when they run.
void Payout::celebrate(const ProgressChange& paid) {
    Boat& boat = screen_.boat();
    GameScene* screen = &screen_;
    boat.cheer();
    boat.sailLap(
        kCelebrationSeconds, [this, paid] { show(0, paid); },
        [screen] { screen->endPresentation(); });
}

// The presentation ends right after show() has started the payout, not after it has played: the
// box swells and fades on by itself for another 2.3 s.
void Payout::endPlainly(const ProgressChange& paid) {
    GameScene* screen = &screen_;
    screen_.boat().layer()->runAction(Sequence::create(
        {DelayTime::create(kPlainEndingSeconds), CallFunc::create([this, paid] { show(3, paid); }),
         CallFunc::create([screen] { screen->endPresentation(); })}));
}

void Payout::show(int type, const ProgressChange& paid) {
    Size win = screenSize();
    if (ParticleSystem* burst = ParticleSystem::create("explosion.plist")) {
        burst->setPosition(win.width / 2, win.height / 2);
        screen_.addChild(burst, zorder::screen::payoutEffect);
        burst->runAction(
            Sequence::create({DelayTime::create(kBurstSeconds), RemoveSelf::create()}));
    }

    // A transparent box, so only its two lines show; it swells and shrinks around its centre.
    LayerColor* box = LayerColor::create({0, 0, 0, 0}, kPayoutBoxWidth, kPayoutBoxHeight);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition((win.width - kPayoutBoxWidth) / 2, (win.height - kPayoutBoxHeight) / 2);
    // Starts from nothing, so the first swell also brings the box into view.
    box->setScale(0);
    screen_.addChild(box, zorder::screen::payoutBox);
    // Room enough: a 32-bit int takes at most 11 characters with its sign, plus the terminator. A
    // credit of 0 reads "+0" and gets the loss colour.
    char amount[16];
    std::snprintf(amount, sizeof amount, "%+d", paid.credit);
    if (Label* label =
            payoutLabel(amount, 40, paid.credit >= 1 ? kGoldText : kLossText, kPayoutBoxHeight / 2))
        box->addChild(label);
    if (type != 1) addRecordLine(box, paid);

    std::vector<FiniteTimeAction*> swells;
    // A round is one swell and one shrink, 2 s together. The plain ending plays one, so its lines
    // fade from 2 s on and the box goes at 2.3 s; the other types play two, which makes it 4 s and
    // 4.3 s.
    const int rounds = type == 3 ? 1 : 2;
    for (int i = 0; i < rounds; ++i) {
        swells.push_back(ScaleTo::create(kPayoutSwellSeconds, 1.5f));
        swells.push_back(ScaleTo::create(kPayoutSwellSeconds, 0.75f));
    }
    // The box is transparent and does not pass its opacity on: its lines fade themselves.
    const float fadeAt = 2 * kPayoutSwellSeconds * static_cast<float>(rounds);
    for (Node* line : box->getChildren()) {
        line->runAction(
            Sequence::create({DelayTime::create(fadeAt), FadeOut::create(kPayoutFadeSeconds)}));
    }
    // Lasts as long as the lines' fade, which runs beside it; without it the box would be removed
    // with its lines still fully visible.
    swells.push_back(DelayTime::create(kPayoutFadeSeconds));
    swells.push_back(RemoveSelf::create());
    box->runAction(Sequence::create(swells));

    screen_.coinsAnim(paid.credit);
}

// "NEW RECORD!" when the payout beat the best catch and became the record; the record
// otherwise.
void Payout::addRecordLine(Node* box, const ProgressChange& paid) {
    std::string text;
    if (paid.newRecord) {
        text = LocalizedString("0182", "NEW RECORD!");
    } else {
        // Without a new record the value from before the payout is still the one to beat.
        text =
            std::string(LocalizedString("0181", "TOP:")) + " " + std::to_string(paid.recordBefore);
    }
    if (Label* label = payoutLabel(text, 25, {255, 255, 255, 255}, 0)) box->addChild(label);
}
