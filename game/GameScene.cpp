// The fishing screen: its creation, becoming visible, the frame update and the state machine.
#include "game/GameScene.h"

#include <algorithm>
#include <cstdio>

#include "data/MegaMeter.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/WaterBackground.h"
#include "widgets/ProgressEvents.h"

using namespace engine;

Scene* GameScene::createScene() {
    Scene* scene = Scene::create();
    if (GameScene* layer = createAutoreleased<GameScene>()) {
        layer->setTag(kLayerTag);
        scene->addChild(layer);
    }
    return scene;
}

bool GameScene::init() {
    if (!Layer::init()) return false;
    buildWater();
    buildBoatWater();
    buildBoat();
    buildLabels();
    fitBoatToScreen();
    buildOverlays();

    populateFish();
    fishCapacity = Utils::sharedUtils()->getStepVal(kStrengthUpgrade, 0, 0);
    addGui();
    updateGui(0);
    fitBoatTexts();
    changeState(kIntro);

    Utils* utils = Utils::sharedUtils();
    runAction(Sequence::create(
        {DelayTime::create(1),
         CallFunc::create([utils] { utils->playMusic("music_win.mp3", false); }),
         DelayTime::create(7),
         CallFunc::create([utils] { utils->playLevelMusic(utils->curMap, true); })}));

    scheduleUpdate();
    registerListeners();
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
        if (change.command == ProgressCommand::PurchaseCredit ||
            change.command == ProgressCommand::Load)
            updateGui(0);
    });
}

void GameScene::onEnter() {
    Layer::onEnter();
    Utils* utils = Utils::sharedUtils();
    updateGui(0);
    if ((water && water->place != utils->curMap) || utils->needsRebuild) {
        utils->needsRebuild = false;
        changeState(kLeaving);
    }
}

void GameScene::update(float dt) {
    if (state < kCasting || state > kLanding) return;
    if (hook && hook->isVisible()) {
        float k = state == kLanding ? 10.0f : 2.0f;
        lineTop.x -= (lineTop.x - hook->getPositionX()) * std::min(k * dt, 1.0f);
        lineNode->clear();
        lineNode->setVisible(true);
        lineNode->drawLine(lineTop, hook->getPosition(), {0, 0, 0, 0.5f});
    }
    if (megaRunActive(megaEndTime)) {
        if (megaLabel) megaLabel->setVisible(true);
        if (megaRunOver(megaEndTime, Utils::sharedUtils()->hiresTime())) endMega();
    }
    if (depthLabel && water) {
        char text[32];
        std::snprintf(text, sizeof text, "-%d M",
                      static_cast<int>(water->getMeters(water->getPositionY())));
        depthLabel->setString(text);
    }
    handleFishing(dt);
    handleCatched(dt);
}

void GameScene::changeState(int n) {
    if (n == state) return;
    lineLength_ = static_cast<float>(Utils::sharedUtils()->getStepVal(kLengthUpgrade, 0, 0));
    state = n;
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
            Director::getInstance()->replaceScene(createScene());
            break;
        case kCollectingOffline:
            if (bottomMenu) bottomMenu->setVisible(false);
            fadeSigns(false, 0.3f);
            break;
        default:
            break;
    }
}

void GameScene::fadeSigns(bool in, float seconds) {
    for (Node* node : std::initializer_list<Node*>{tapLabel, offlineLabel, playSign, gallerySign,
                                                   mapSign, cashSign}) {
        if (!node) continue;
        if (in) {
            node->setVisible(true);
            node->runAction(
                FadeIn::create(node == tapLabel || node == offlineLabel ? 0.5f : seconds));
        } else {
            node->runAction(FadeOut::create(seconds));
        }
    }
}

void GameScene::describe(PropertyList& out) const {
    out.emplace_back("state", static_cast<double>(state));
    out.emplace_back("fishCapacity", static_cast<double>(fishCapacity));
    out.emplace_back("collectAmount", static_cast<double>(collectAmount));
    out.emplace_back("megaEndTime", megaEndTime);
}
