/*
 * Shows a tap-catching menu and a pulsing label on one layer while a repeating timer throws
 * bubbles out of the centre. init builds the parts and then starts the timer; animTimer counts
 * ticksLeft down and finally fades the layer and removes it. closeAnim is the shortcut taken by a
 * tap. burstActive stays true through the closing fade, so a tap during it still removes the layer
 * at once.
 */
#include "widgets/CrystalsAnim.h"

#include <cmath>
#include <numbers>

#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "widgets/ScreenMetrics.h"
#include "widgets/TextLabel.h"

using namespace engine;

namespace {
constexpr const char* kTimerKey = "crystals_anim_timer";
constexpr int kLabelZ = 10, kBubbleZ = 1;
}  // namespace

CrystalsAnim* CrystalsAnim::createCrystalsAnim(const std::string& text, int amount, bool credit) {
    return createAutoreleased<CrystalsAnim>(text, amount, credit);
}

// The timer and the sound start only after the last step that can fail, so a false return leaves
// no timer behind.
bool CrystalsAnim::init(const std::string& text, int amount, bool credit) {
    if (!Layer::init()) return false;
    // Both values are only kept for describe; they change nothing in the animation.
    amount_ = amount;
    credit_ = credit;
    Size screen = screenSize();
    // The centre is cut to whole points, so a width of 1135 gives 567. The label and the bubbles
    // both use it.
    burstCenter[0] = static_cast<int>(screen.width / 2);
    burstCenter[1] = static_cast<int>(screen.height / 2);
    Vec2 center(static_cast<float>(burstCenter[0]), static_cast<float>(burstCenter[1]));

    // Three screens each way, centred on the screen: a tap anywhere lands on it.
    MenuItem* cover =
        MenuItem::create(Size(3 * screen.width, 3 * screen.height), [this](Ref*) { closeAnim(); });
    cover->setPosition(center);
    burstMenu = Menu::create(cover);
    // With the menu at the layer's origin, the cover's position is the screen centre unshifted.
    burstMenu->setPosition(0, 0);
    addChild(burstMenu);
    setAnchorPoint({0.5f, 0.5f});

    TextStyle style;
    style.size = 40;
    style.box = Size(screen.width - 80, 40);
    style.outline = 2;
    burstLabel = makeTextLabel(text, style);
    if (!burstLabel) return false;
    burstLabel->setPosition(center);
    burstLabel->setScale(0.1f);
    burstLabel->setOpacity(0);
    // The five pulses last 3.25 s, slightly more than the 3 s of ticks and the 0.2 s fade.
    burstLabel->runAction(
        Spawn::create({FadeIn::create(0.5f),
                       Sequence::create({ScaleTo::create(0.75f, 1.2f), ScaleTo::create(0.5f, 0.8f),
                                         ScaleTo::create(0.75f, 1.2f), ScaleTo::create(0.5f, 0.8f),
                                         ScaleTo::create(0.75f, 1.2f)})}));
    addChild(burstLabel, kLabelZ);

    ticksLeft = kTicks;
    burstActive = true;
    schedule([this](float dt) { animTimer(dt); }, kTickSeconds, kTimerKey);
    Utils::sharedUtils()->playSound("sfx_chimes.mp3");
    return true;
}

void CrystalsAnim::animTimer(float) {
    if (!burstActive) return;
    // From 30, the first 29 ticks launch bubbles; the 30th finds 1 left and starts the fade.
    if (ticksLeft-- <= 1) {
        unschedule(kTimerKey);  // the fade is the end; no more ticks
        runAction(Sequence::create({FadeOut::create(0.2f), RemoveSelf::create()}));
        return;
    }
    int count = Utils::sharedUtils()->randVal(1, 6);
    for (int i = 0; i < count; ++i) launchBubble();
}

void CrystalsAnim::launchBubble() {
    Utils* utils = Utils::sharedUtils();
    Vec2 center(static_cast<float>(burstCenter[0]), static_cast<float>(burstCenter[1]));
    // The added 50 makes even a draw of 0 fly clear of the centre.
    float radius = static_cast<float>(utils->randVal(0, 200)) + 50;
    // Degrees become radians for cos and sin: a draw of 90 sends the bubble straight up.
    float angle = static_cast<float>(utils->randVal(0, 360)) * std::numbers::pi_v<float> / 180;
    float turn = static_cast<float>(utils->randVal(0, 360)) + 360;
    Sprite* bubble = Sprite::createWithSpriteFrameName("bubble3.png");
    bubble->setPosition(center);
    bubble->setScale(0.1f);
    bubble->setOpacity(0);
    bubble->runAction(Sequence::create(
        {Spawn::create(
             {FadeIn::create(0.2f),
              MoveTo::create(0.4f, center + Vec2(std::cos(angle), std::sin(angle)) * radius),
              ScaleTo::create(0.3f, 1.2f), RotateBy::create(0.4f, turn)}),
         FadeOut::create(0.3f)}));
    addChild(bubble, kBubbleZ);
}

void CrystalsAnim::closeAnim() {
    if (!burstActive) return;
    burstActive = false;
    unschedule(kTimerKey);
    // Removal comes last because it can release this layer.
    removeFromParent();
}

void CrystalsAnim::describe(PropertyList& out) const {
    out.emplace_back("ticksLeft", static_cast<double>(ticksLeft));
    out.emplace_back("active", burstActive);
    out.emplace_back("amount", static_cast<double>(amount_));
    out.emplace_back("credit", credit_);
}
