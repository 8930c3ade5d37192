#include "desktop/ScreenCatalog.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "data/GameState.h"
#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/TextPattern.h"
#include "data/UpgradeRules.h"
#include "data/Utils.h"
#include "dialogs/AcceptAlert.h"
#include "dialogs/CollectAlert.h"
#include "dialogs/GenericAlert.h"
#include "dialogs/QuitAlert.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "screens/CrystalsScene.h"
#include "screens/GalleryScene.h"
#include "screens/HelpScene.h"
#include "screens/MapScene.h"
#include "screens/OptionsScene.h"
#include "widgets/CrystalsAnim.h"

namespace desktop {
namespace {

template <class Screen>
Screen* layerOf(engine::Scene* scene) {
    return scene->getChildren().empty() ? nullptr
                                        : dynamic_cast<Screen*>(scene->getChildren().front());
}

engine::Scene* galleryOn(int tab) {
    engine::Scene* scene = GalleryScene::createScene();
    if (GalleryScene* gallery = layerOf<GalleryScene>(scene)) {
        gallery->currentTab = tab;
        gallery->refreshPage();
    }
    return scene;
}

engine::Scene* helpOn(int page) {
    engine::Scene* scene = HelpScene::createScene();
    if (HelpScene* help = layerOf<HelpScene>(scene)) help->startAt(page);
    return scene;
}

// Every upgrade at that step, for the screens that show the steps: the first unless told.
void upgradedTo(int step) {
    for (const IntKey& key : {keys::lengthStep, keys::sizeStep, keys::offlineStep})
        writeKey(key, step);
    flushKeys();
    GameState::shared().load();
}

// The fishing screen of a player who accepted the terms, so nothing covers it, at rest after
// its intro (which looks in on the offline earnings).
GameScene* readyFishing(engine::Scene*& scene, int step = 1) {
    upgradedTo(step);
    writeKey(keys::accept, 1);
    flushKeys();
    GameState::shared().load();  // the progress as the catalog stored it
    scene = GameScene::createScene();
    GameScene* game = layerOf<GameScene>(scene);
    if (game) game->skipIntro();
    return game;
}

// A downloaded promotion icon as large as the game shows one (it shrinks bigger pictures to 180
// pixels a side): a plain square with a dark frame.
void downloadedIcon() {
    constexpr int kSide = 180, kFrame = 8;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_FillRect(icon, nullptr, SDL_MapRGB(icon->format, 30, 30, 30));
    const SDL_Rect inside{kFrame, kFrame, kSide - 2 * kFrame, kSide - 2 * kFrame};
    SDL_FillRect(icon, &inside, SDL_MapRGB(icon->format, 220, 60, 200));
    const std::string path = Utils::promotionIconPath();
    if (IMG_SavePNG(icon, path.c_str()) == 0) {
        writeKey(keys::zupIconUrl, path);
        writeKey(keys::zupLastUpdate, static_cast<int>(Utils::sharedUtils()->lowresTime()));
        flushKeys();
    }
    SDL_FreeSurface(icon);
}

// The fishing screen at rest, an hour's offline catch waiting at the boat's far end.
engine::Scene* fishingAfterAnHour(engine::Scene*& scene) {
    writeKey(keys::offlineDate, Utils::sharedUtils()->lowresMinutes() - 60);
    readyFishing(scene);
    return scene;
}

// The fishing screen under that icon. The icon is forgotten again, so the other screens show
// none.
engine::Scene* promotedFishing() {
    downloadedIcon();
    engine::Scene* scene = nullptr;
    fishingAfterAnHour(scene);
    writeKey(keys::zupIconUrl, "");
    flushKeys();
    return scene;
}

// The boat panned that many screen widths along: one shows the gallery and map signs under the
// top bar; two is its far end, where the offline catch waits.
engine::Scene* fishingPanned(float screenWidths) {
    engine::Scene* scene = nullptr;
    fishingAfterAnHour(scene);
    if (GameScene* game = layerOf<GameScene>(scene); game && game->boatLayer())
        game->boatLayer()->setPositionX(game->boatX(screenWidths));
    return scene;
}

// The hour's catch collected at the far end: the bear's dance is over and the boat rests again,
// its texts faded in; shot once they have.
constexpr float kOfflineCollected = 4;

engine::Scene* fishingOfflineCollected() {
    engine::Scene* scene = fishingPanned(-2);
    GameScene* game = layerOf<GameScene>(scene);
    if (!game) return scene;
    game->showCollectDialog(Utils::sharedUtils()->getOfflineVal(), 0, tags::RewardDialog::Offline);
    Utils::sharedUtils()->lastClickTime = 0;
    game->menuPressed(nullptr, tags::menu::collect);
    return scene;
}

// Every upgrade at its last step: the pairs show what the line has, and that nothing more is for
// sale.
engine::Scene* fishingFullyUpgraded() {
    engine::Scene* scene = nullptr;
    readyFishing(scene, kLastUpgradeStep);
    return scene;
}

// A first start: the fishing screen under the terms dialog.
engine::Scene* firstFishing() {
    upgradedTo(1);
    writeKey(keys::accept, 0);
    flushKeys();
    return GameScene::createScene();
}

// The payout of a catch against a stored record: "NEW RECORD!" when it beats it, the record
// otherwise.
engine::Scene* payout(int amount, int record) {
    writeKey(keys::topCatch, record);
    engine::Scene* scene = nullptr;
    if (GameScene* game = readyFishing(scene))
        game->showPayout(0, GameState::shared().payCatch(amount, 1));
    return scene;
}

// A species caught for the first time comes out of the water framed and labelled "NEW!": a
// real cast, once the intro's curtain and the signs' fade-in are over, whose hook, on its way
// up, holds only that fish and is pulled up as a full line is; shot while the label shows (it is
// gone a second later).
constexpr float kAtRest = 1.1f;    // the curtain has gone, the signs have faded in
constexpr float kComingUp = 1.9f;  // after the cast: the hook has dived and comes up
constexpr float kNewCatchShown = kAtRest + kComingUp + 1.0f;

void hangOnlyANewSpecies(GameScene* game) {
    std::vector<engine::Node*> hanging;
    for (engine::Node* child : game->hook()->getChildren())
        if (dynamic_cast<FishSprite*>(child)) hanging.push_back(child);
    for (engine::Node* fish : hanging) fish->removeFromParent();
    if (FishSprite* fish = FishSprite::createFish(1, {}, 1, false, 0)) {
        fish->catchesBefore = 0;
        game->hook()->addChild(fish);
    }
}

engine::Scene* newCatch() {
    engine::Scene* scene = nullptr;
    GameScene* game = readyFishing(scene);
    if (!game || !game->hook()) return scene;
    game->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kAtRest),
         engine::CallFunc::create([game] { game->changeState(GameScene::kCasting); }),
         engine::DelayTime::create(kComingUp), engine::CallFunc::create([game] {
             hangOnlyANewSpecies(game);
             game->changeState(GameScene::kLanding);
         })}));
    return scene;
}

// Back after more than five hours away: the welcome message with the bear who went on fishing.
engine::Scene* welcomeBack() {
    const float now = Utils::sharedUtils()->lowresMinutes();
    writeKey(keys::offlineDate, now - 400);
    engine::Scene* scene = nullptr;
    readyFishing(scene);
    return scene;
}

// A dialog over an empty screen, at the depth the game gives it.
engine::Scene* dialog(engine::Node* alert, int z) {
    engine::Scene* scene = engine::Scene::create();
    if (alert) scene->addChild(alert, z);
    return scene;
}

engine::Scene* message(const char* title, const char* text) {
    return dialog(GenericAlert::createGenericAlert(LocalizedString(title), LocalizedString(text),
                                                   LocalizedString("0138", "OK")),
                  99);
}

// The word hunt's prize once a word is complete, its dice spelling the word found.
engine::Scene* wordHuntPrize() {
    writeKey(keys::foundWord, "fish");
    writeKey(keys::completedWord, 1);
    flushKeys();
    return dialog(CollectAlert::createCollectAlert(10000, 0, true), 9);
}

// The shop's celebration of a first purchase of the smallest pack.
engine::Scene* coinBurst() {
    const std::string text = fillPlaceholders(LocalizedString("0134", "+%d Coins!"), {"1000000"});
    return dialog(CrystalsAnim::createCrystalsAnim(text, 1'000'000, false), 99);
}

}  // namespace

std::vector<CatalogEntry> screenCatalog() {
    std::vector<CatalogEntry> entries = {
        {"fishing", firstFishing},
        {"fishing-promoted", promotedFishing},
        {"fishing-far-end", [] { return fishingPanned(-2); }},
        {"fishing-panned", [] { return fishingPanned(-1); }},
        {"fishing-offline-collected", fishingOfflineCollected, kOfflineCollected},
        {"fishing-last-steps", fishingFullyUpgraded},
        {"payout-record", [] { return payout(12345, 0); }},
        {"payout-short-of-record", [] { return payout(12345, 9999999); }},
        {"new-catch", newCatch, kNewCatchShown},
        {"map",
         [] {
             upgradedTo(1);  // the other places locked
             return MapScene::createScene();
         }},
        {"gallery-fish", [] { return galleryOn(GalleryScene::kFishTab); }},
        {"gallery-bonus", [] { return galleryOn(GalleryScene::kBonusTab); }},
        {"gallery-rubbish", [] { return galleryOn(GalleryScene::kRubbishTab); }},
        {"options", OptionsScene::createScene},
        {"shop", CrystalsScene::createScene},
    };
    for (int page = 0; page < 14; ++page) {
        char name[16];
        std::snprintf(name, sizeof name, "help-%02d", page + 1);
        entries.push_back({name, [page] { return helpOn(page); }});
    }
    std::vector<CatalogEntry> dialogs = {
        {"message-not-enough-coins", [] { return message("0136", "0137"); }},
        {"message-no-more-upgrades", [] { return message("0176", "0177"); }},
        {"message-map-locked", [] { return message("0176", "0245"); }},
        {"welcome-back", welcomeBack},
        {"coin-burst", coinBurst},
        {"catch", [] { return dialog(CollectAlert::createCollectAlert(12345, 0, false), 9); }},
        {"word-hunt", wordHuntPrize},
        {"quit", [] { return dialog(QuitAlert::createQuitAlert(), 10); }},
        {"terms", [] { return dialog(AcceptAlert::createAcceptAlert(), 15); }},
    };
    entries.insert(entries.end(), dialogs.begin(), dialogs.end());
    return entries;
}

void showEntry(const CatalogEntry& entry) {
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(entry.build());
    const int frames = static_cast<int>(std::lround(entry.settleSeconds * 60));
    for (int i = 0; i < frames; ++i) director->mainLoop(1.0f / 60);
}

}  // namespace desktop
