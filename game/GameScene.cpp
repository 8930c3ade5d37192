// The fishing screen: its creation and the wiring of its parts, becoming visible, the frame
// update, the state machine, and what it lets others look at.
#include "game/GameScene.h"

#include <algorithm>

#include "data/GameState.h"
#include "data/MegaMeter.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SkeletonAnimation.h"
#include "game/Boat.h"
#include "game/Cast.h"
#include "game/Dialogs.h"
#include "game/Hud.h"
#include "game/Jingles.h"
#include "game/MegaRun.h"
#include "game/Payout.h"
#include "game/Titles.h"
#include "game/WaterBackground.h"
#include "widgets/ProgressEvents.h"

using namespace engine;

// Both are defined here, where the headers of the parts are included, because destroying a
// unique_ptr needs the complete type it points to.
GameScene::GameScene() = default;
GameScene::~GameScene() = default;

Scene* GameScene::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be made, the caller still gets a scene, but an empty one.
    if (GameScene* layer = createAutoreleased<GameScene>()) {
        layer->setTag(kLayerTag);
        scene->addChild(layer);
    }
    return scene;
}

// Builds the parts in order of dependence: the boat needs the water, the mega run needs the
// jingles, and the first refresh needs both the boat and the HUD. Moving a step up can make it use
// a part that is still null.
bool GameScene::init() {
    if (!Layer::init()) return false;
    cast_ = std::make_unique<Cast>(*this);
    cast_->buildWater();
    // Checked before the boat is made, since the boat takes the water by reference.
    if (!cast_->water()) {
        logLine("fishing screen: the water column could not be made");
        return false;
    }
    boat_ = std::make_unique<Boat>(*cast_->water());
    // The sum is the height of the water surface on the screen at rest: a rest position of -900
    // with the surface at 1500 in the column gives 600.
    boat_->fitToScreen(waterRestY() + water()->surfaceY);
    titles_ = std::make_unique<Titles>(*this);
    jingles_ = std::make_unique<Jingles>();
    mega_ = std::make_unique<MegaRun>(*this, *jingles_);
    cast_->buildHook();
    payout_ = std::make_unique<Payout>(*this);
    dialogs_ = std::make_unique<Dialogs>(*this);

    populateFish();
    // Set before the first updateGui, which hands the capacity to the HUD.
    cast_->values().capacity = Utils::sharedUtils()->getStepVal(kStrengthUpgrade, 0, 0);
    hud_ = std::make_unique<Hud>(*this);
    updateGui(0);
    // Comes after the parts are made, because entering a state may use them.
    changeState(kIntro);

    runAction(Sequence::create(
        {DelayTime::create(1), CallFunc::create([this] { jingles_->play("music_win.mp3"); })}));

    scheduleUpdate();
    registerListeners();
    // While the stored acceptance is zero, the terms dialog opens in place of the icon. The icon
    // can still come later through the notification registered in registerListeners.
    if (readKey(keys::accept) != 0) {
        addZUPIcon();
    } else {
        showTermsDialog();
    }
    return true;
}

void GameScene::registerListeners() {
    EventDispatcher& events = Director::getInstance()->getEventDispatcher();
    auto* touch = EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so other listeners can still receive them.
    touch->setSwallowTouches(false);
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    events.addEventListenerWithSceneGraphPriority(touch, this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    events.addEventListenerWithSceneGraphPriority(keys, this);
    events.addCustomEventListener(
        "notif_update_zup_icon", [this](EventCustom*) { addZUPIcon(); }, this);
    // Coins that come from away (a purchase, the store read again) show at once; the screen's
    // own commands redraw it when their animations say.
    listenToProgress(this, [this](const ProgressChange& change) {
        if (comesFromAway(change)) updateGui(0);
    });
}

// Runs each time the screen is entered, not just after creation, so it picks up progress, a
// changed map or a rebuild request made while another scene was showing.
void GameScene::onEnter() {
    Layer::onEnter();
    Utils* utils = Utils::sharedUtils();
    updateGui(0);
    if (water()->place != utils->curMap || utils->needsRebuild) {
        // The flag lives in the shared Utils and outlasts this screen. It is cleared as it is
        // used, so the next screen does not leave again for the same request.
        utils->needsRebuild = false;
        changeState(kLeaving);
    }
}

void GameScene::update(float dt) {
    // Relies on the states of a cast being numbered consecutively from kCasting to kLanding. In
    // the other states nothing below runs, the end of a mega run included.
    if (state_ < kCasting || state_ > kLanding) return;
    cast_->drawLine(dt, state_ == kLanding);
    if (megaRunActive(megaEndTime())) {
        hud_->showMegaLabel();
        // The end time is compared with the clock on each frame of a cast, so a run that expires
        // between casts is ended on the first frame of the next one.
        if (megaRunOver(megaEndTime(), Utils::sharedUtils()->hiresTime())) endMega();
    }
    cast_->showDepth();
    handleFishing(dt);
    handleCatched(dt);
}

void GameScene::changeState(int n) {
    // Asking for the current state does nothing, so the entry action of a state runs once per
    // change and not on repeated requests.
    if (n == state_) return;
    // Stored before the entry action runs, so code called from it sees the new state and may
    // itself change the state again.
    state_ = n;
    switch (n) {
        case kReady:
            stopFishing();
            break;
        case kCasting:
            startFishing();
            break;
        case kReeling:
            enterReeling();
            break;
        case kLanding:
            enterLanding();
            break;
        case kIntro:
            boatAnim(1);
            break;
        case kLeaving:
            boatAnim(-1);
            break;
        case kRebuild:
            // A rebuild does not reset this screen: a new scene with a new layer takes its place.
            Director::getInstance()->replaceScene(createScene());
            break;
        case kCollectingOffline:
            if (bottomMenu()) bottomMenu()->setVisible(false);
            boat_->fadeSigns(false, 0.3f);
            break;
        // States without a case have no entry action; only their number is recorded.
        default:
            break;
    }
}

// Reports live values under fixed names, with the integers widened to double like the end time.
void GameScene::describe(PropertyList& out) const {
    out.emplace_back("state", static_cast<double>(state_));
    out.emplace_back("fishCapacity", static_cast<double>(fishCapacity()));
    out.emplace_back("collectAmount", static_cast<double>(collectAmount()));
    out.emplace_back("megaEndTime", megaEndTime());
}

// Forwards to a static function of Boat, so it reads nothing from the boat and does not need init
// to have run.
float GameScene::boatScaleFor(float screenHeight, float surfaceY, float reach, float ceiling) {
    return Boat::scaleFor(screenHeight, surfaceY, reach, ceiling);
}

float GameScene::boatX(float screenWidths) const {
    return boat_->x(screenWidths);
}

// Reads the capacity and the offline earnings afresh, so callers change the data first and then
// call this. It needs both the HUD and the boat.
void GameScene::updateGui(int type) {
    hud_->refresh(type, fishCapacity());
    boat_->showOfflineEarnings(Utils::sharedUtils()->getOfflineVal());
}

void GameScene::updateCoins(int value) {
    hud_->showCoins(value);
}

void GameScene::coinsAnim(int count) {
    hud_->rollCoins(count);
}

void GameScene::explodeAnim(int type) {
    // Shows the payout kept in paid_, whereas showPayout shows the one its caller passes.
    payout_->show(type, paid_);
}

void GameScene::showPayout(int type, const ProgressChange& paid) {
    payout_->show(type, paid);
}

// A missing skeleton counts as a duration of 0, so callers can use the result without a check.
float GameScene::getAnimDuration(SkeletonAnimation* skeleton, const std::string& name) {
    return skeleton ? skeleton->getAnimationDuration(name) : 0;
}

// The delay runs as an action on the skeleton itself, and the name is copied into the callback
// because the caller's string may be gone by then. A second call does not cancel the first: both
// animations are set, each after its own delay.
void GameScene::delayAnim(SkeletonAnimation* skeleton, float delay, const std::string& name,
                          bool loop) {
    if (!skeleton) return;
    Action* action = Sequence::create(
        {DelayTime::create(delay),
         CallFunc::create([skeleton, name, loop] { skeleton->setAnimation(0, name, loop); })});
    // The tag lets a pending change be found on the skeleton.
    action->setTag(tags::delayedAnimation);
    skeleton->runAction(action);
}

void GameScene::showCollectDialog(int amount, float delay, tags::RewardDialog kind) {
    // The amount is kept with the cast's values, so collectAmount gives what the dialog offers. It
    // is replaced even when no dialog can be created.
    cast_->values().amount = amount;
    dialogs_->showReward(amount, delay, kind);
}

void GameScene::showMessage(const char* titleId, const char* title, const char* textId,
                            const char* text) {
    dialogs_->showMessage(titleId, title, textId, text);
}

void GameScene::showTermsDialog() {
    dialogs_->showTerms();
}

CollectAlert* GameScene::openRewardDialog() const {
    return dialogs_->openReward();
}

// The getters from here on read through to the part that owns the value, so no copy can go stale.
// Those without a null check may be called only once init has made that part.
int32_t GameScene::fishCapacity() const {
    return cast_->values().capacity;
}
int32_t GameScene::collectAmount() const {
    return cast_->values().amount;
}
bool GameScene::celebrating() const {
    return cast_->values().celebrate;
}
double GameScene::megaEndTime() const {
    // Gives 0 until init has made the mega run.
    return mega_ ? mega_->endTime() : 0;
}
float GameScene::waterRestY() const {
    return cast_->restY();
}
WaterBackground* GameScene::water() const {
    return cast_->water();
}
Sprite* GameScene::hook() const {
    return cast_->hook();
}
LayerColor* GameScene::boatLayer() const {
    return boat_->layer();
}
LayerColor* GameScene::boatWaterFront() const {
    return boat_->waterFront();
}
float GameScene::boatScale() const {
    return boat_->scale();
}
Sprite* GameScene::playSign() const {
    return boat_->playSign();
}
Sprite* GameScene::gallerySign() const {
    return boat_->gallerySign();
}
Sprite* GameScene::mapSign() const {
    return boat_->mapSign();
}
Sprite* GameScene::cashSign() const {
    return boat_->cashSign();
}
Label* GameScene::tapLabel() const {
    return boat_->tapLabel();
}
Label* GameScene::offlineLabel() const {
    return boat_->offlineLabel();
}
LayerColor* GameScene::topBar() const {
    return hud_->topBar();
}
Menu* GameScene::topMenu() const {
    return hud_->topMenu();
}
Menu* GameScene::bottomMenu() const {
    return hud_->bottomMenu();
}
CrystalsBox* GameScene::coinBox() const {
    return hud_->coinBox();
}
MenuItemSprite* GameScene::promoIcon() const {
    return hud_->promoIcon();
}
MenuItem* GameScene::wordHuntButton() const {
    return hud_->wordHuntButton();
}
Sprite* GameScene::megaSprite() const {
    // Null before the HUD exists or when it has no such sprite; Cast::flyToMega then applies the
    // change without a flight.
    return hud_ ? hud_->megaSprite() : nullptr;
}
Label* GameScene::megaLabel() const {
    return hud_->megaLabel();
}
Sprite* GameScene::megaLeft() const {
    return mega_->left();
}
Sprite* GameScene::megaRight() const {
    return mega_->right();
}
Sprite* GameScene::logoSprite() const {
    return titles_->logo();
}
Sprite* GameScene::titleSprite() const {
    return titles_->title();
}
GameButton* GameScene::upgradeButton(int kind, bool buyable) const {
    return hud_->upgradeButton(kind, buyable);
}
