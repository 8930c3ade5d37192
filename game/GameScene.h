#pragma once
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "host/AdsListener.h"
#include "host/WrapperXDelegate.h"

namespace engine {
class ClippingRectangleNode;
class DrawNode;
class Label;
class Menu;
class MenuItem;
class SkeletonAnimation;
class Sprite;
class Touch;
class Event;
enum class KeyCode;
}  // namespace engine

class WaterBackground;
class FishSprite;

// The game's main screen: the boat with the three bears on the scrolling water column, the
// cast, the catch and its payout. It lives for the whole run; a change of fishing place or
// language rebuilds it through its exit animation.
class GameScene : public engine::Layer, public WrapperXDelegate, public AdsListener {
  public:
    static constexpr int kLayerTag = 999;
    static constexpr float kBoatWidth = 2000;
    static constexpr float kBoatHeight = 750;

    enum State {
        kReady = 1,
        kCasting = 2,
        kReeling = 3,
        kLanding = 4,
        kIntro = 5,
        kLeaving = 6,
        kRebuild = 7,
        kCollectingOffline = 8,
    };

    // A new screen holding a fresh GameScene tagged 999.
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "GameScene"; }

    void onEnter() override;
    void update(float dt) override;
    void describe(engine::PropertyList& out) const override;

    void changeState(int n);
    void boatAnim(int direction);
    void fadeAnim(int direction, float t);

    // The fishing cycle.
    void populateFish();
    void startFishing();
    void fishingAnim(int n);
    void handleFishing(float dt);
    void handleCatched(float dt);
    void stopFishing();

    // Touch and back key.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // Whether a touch of this length and drift counts as a tap.
    static bool isTap(double seconds, float distance);

    // Seams towards the heads-up display, Mega Fish mode, the welcome-back logic and the
    // screen buttons, which are built in their own right.
    void addGui();
    void updateGui(int delta);
    void updateMega(int delta);
    void endMega();
    void checkOffline();
    void addZUPIcon();
    void menuPressed(engine::Ref* sender, int tag);
    void onRewardResult(bool rewarded) override;
    void onRewardLoaded(bool loaded) override;

    // Node members: children kept alive by the tree; the screen owns nothing else.
    engine::LayerColor* topBar = nullptr;
    engine::LayerColor* bottomPanel = nullptr;
    engine::LayerColor* boatLayer = nullptr;
    engine::LayerColor* boatWaterBack = nullptr;
    engine::LayerColor* boatWaterFront = nullptr;
    engine::ClippingRectangleNode* surfaceClip = nullptr;
    engine::Menu* topMenu = nullptr;
    engine::Menu* bottomMenu = nullptr;
    engine::MenuItem* quitButton = nullptr;
    engine::MenuItem* optionsButton = nullptr;
    engine::MenuItem* helpButton = nullptr;
    engine::MenuItem* promoIcon = nullptr;
    engine::MenuItem* wordHuntButton = nullptr;
    engine::Sprite* megaSprite = nullptr;
    engine::Sprite* hook = nullptr;
    engine::Sprite* capacitySprite = nullptr;
    engine::Sprite* playSign = nullptr;
    engine::Sprite* gallerySign = nullptr;
    engine::Sprite* mapSign = nullptr;
    engine::Sprite* cashSign = nullptr;
    engine::Sprite* megaLeft = nullptr;
    engine::Sprite* megaRight = nullptr;
    engine::Sprite* logoSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Label* tapLabel = nullptr;
    engine::Label* capacityLabel = nullptr;
    engine::Label* offlineLabel = nullptr;
    engine::Label* depthLabel = nullptr;
    engine::Label* megaLabel = nullptr;
    engine::Label* leftArrowLabel = nullptr;
    engine::Label* rightArrowLabel = nullptr;
    engine::SkeletonAnimation* borloSkel = nullptr;
    engine::SkeletonAnimation* tibbetSkel = nullptr;
    engine::SkeletonAnimation* quillanSkel = nullptr;
    engine::SkeletonAnimation* helmSkel = nullptr;
    WaterBackground* water = nullptr;
    engine::DrawNode* lineNode = nullptr;

    int32_t state = 0;
    int32_t fishCapacity = 0;
    int32_t collectAmount = 0;
    engine::Vec2 lineTop;
    engine::Vec2 touchStart;
    engine::Vec2 touchLast;
    engine::Vec2 rodTip;
    float waterRestY = 0;
    double touchTime = 0;
    double megaEndTime = 0;
    bool celebrate = false;

  private:
    void buildWater();
    void buildBoatWater();
    void buildBoat();
    void buildLabels();
    void buildOverlays();
    void registerListeners();
    void fadeSigns(bool in, float seconds);
    void enterReeling();
    void enterLanding();
    void catchObject(FishSprite* fish, engine::Vec2 hookInWater);
    void flyToMega(FishSprite* fish, engine::Vec2 position, int delta);
    void showValueLabel(int value, bool first, engine::Vec2 position);
    void dropHookedFish();
    void skipIntro();
    void tapInReady(engine::Vec2 location);

    float lineLength_ = 0;              // L: the line length in meters, read when the state changes
    std::vector<FishSprite*> scratch_;  // reused every frame by the catch test
};
