#include "app/LogoScene.h"

#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameScene.h"
#include "host/Ads.h"
#include "host/WrapperX.h"

using namespace engine;

namespace {

constexpr float kBuildAhead = 0.1f;

// Sheets that the fishing screen of a place never shows: the menus' pictures, and the other
// places' water.
constexpr int kMenuSheet = 5, kOtherWaterSheet = 1;

// The sheets, in the order the game registers them, and the pages of the bears the fishing
// screen shows first. No mirrored copies: the fish, which swim both ways, are drawn from
// copies baked at their size, flipped where they swim the other way. What the first screen
// does not show is decoded when first drawn, so it takes no memory until then.
std::vector<SheetRequest> gameSheets() {
    std::vector<SheetRequest> sheets;
    bool firstPlace = Utils::sharedUtils()->curMap == 1;
    for (int i = 0; i <= 6; ++i) {
        std::string base = "main-" + std::to_string(i);
        bool deferred = i == kMenuSheet || (i == kOtherWaterSheet && firstPlace);
        sheets.push_back({base + ".plist", base + ".webp", false, deferred});
    }
    for (const char* page : {"borlo.png", "quillan.png"}) sheets.push_back({"", page, false});
    return sheets;
}

}  // namespace

Scene* LogoScene::createScene() {
    Scene* scene = Scene::create();
    if (LogoScene* layer = createAutoreleased<LogoScene>()) scene->addChild(layer);
    return scene;
}

bool LogoScene::init() {
    if (!Layer::init()) return false;
    sheets_ = std::make_unique<SheetPreloader>(gameSheets());
    scheduleUpdate();
    Size win = Director::getInstance()->getWinSize();
    Vec2 centre(win.width / 2, win.height / 2);

    LayerColor* front = LayerColor::create({255, 255, 255, 255});
    addChild(front, 1);
    Sprite* licensor = Sprite::create("mvlogo.webp");
    licensor->setPosition(centre);
    licensor->setOpacity(0);
    addChild(licensor, 1);
    LayerColor* back = LayerColor::create({255, 255, 255, 255});
    addChild(back, 0);
    Sprite* maker = Sprite::create("ztlogo.webp");
    maker->setPosition(centre);
    maker->setScale(0.9f);
    maker->setOpacity(0);
    addChild(maker, 0);
    Label* loading = Utils::sharedUtils()->createWithTTF(
        LocalizedString("0101", "Loading ..."), "fonts/foo.ttf", 30, {500, 80},
        TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (loading) {
        loading->setPosition(win.width / 2, win.height / 10);
        loading->enableOutline({0, 0, 0, 255}, 2);
        loading->setOpacity(0);
        addChild(loading, 0);
        loading->runAction(Sequence::create({DelayTime::create(2.2f), FadeIn::create(0.2f)}));
    }

    licensor->runAction(
        Sequence::create({FadeIn::create(0.2f), DelayTime::create(1.0f), FadeOut::create(0.2f)}));
    front->runAction(Sequence::create({DelayTime::create(1.4f), FadeOut::create(0.2f)}));
    // The fishing screen is built a few frames ahead of the hand-over, so building it and
    // drawing it first do not fall in one frame.
    maker->runAction(Sequence::create(
        {DelayTime::create(1.8f), FadeIn::create(0.2f), DelayTime::create(1.0f - kBuildAhead),
         CallFunc::create([this] { buildGame(); }), DelayTime::create(kBuildAhead),
         CallFunc::create([this] { gotoGame(); })}));
    return true;
}

void LogoScene::update(float /*dt*/) {
    if (sheets_) sheets_->poll();
}

void LogoScene::buildGame() {
    if (game_) return;
    // Headless runs outpace the worker; a window at 60 fps has long been done.
    if (sheets_) sheets_->finish();
    game_ = GameScene::createScene();
}

void LogoScene::gotoGame() {
    buildGame();
    Scene* game = game_.get();
    Director* director = Director::getInstance();
    director->replaceScene(game);
    float dpi = director->getScreenDensity();
    int diagonal = WrapperX::sharedWrapperX()->getDeviceDiagonal();
    Utils::sharedUtils()->DebugFile("aaa dpi %d width %d -> inches %.1f", static_cast<int>(dpi),
                                    diagonal, diagonal / dpi);
    auto* listener = dynamic_cast<AdsListener*>(game->getChildByTag(GameScene::kLayerTag));
    Ads::shared().cacheInterstitial();
    Ads::shared().cacheRewardedVideo(listener);
}
