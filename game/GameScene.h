#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/Progress.h"
#include "dialogs/CollectAlert.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "game/Tags.h"
#include "host/AdsListener.h"
#include "host/WrapperXDelegate.h"

namespace engine {
class ClippingRectangleNode;
class DrawNode;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class SkeletonAnimation;
class Sprite;
class Touch;
class Event;
enum class KeyCode;
}  // namespace engine

class WaterBackground;
class FishSprite;
class CrystalsBox;
class GameButton;
struct CatchResult;
enum class WaterMove : int;

// The game's main screen: the boat with the three bears on the scrolling water column, the
// cast, the catch and its payout. It lives for the whole run; a change of fishing place or
// language rebuilds it through its exit animation.
//
// Its operations are split by concern, a file each: creation, the frame update and the state
// machine (GameScene.cpp), the nodes (GameSceneBuild), the intro and exit (Intro), the
// population (Populate), the cast (Fishing), the catch test (Catch), touch (Touch), the Mega
// meter (Mega), the heads-up display (Hud), the catch presentation and payout (Payout), the
// dialogs (Dialogs), the buttons (Buttons), the pushed screens (Menus) and the welcome back,
// rate prompt and cross-promotion icon (Welcome).
class GameScene : public engine::Layer, public WrapperXDelegate, public AdsListener {
  public:
    static constexpr int kLayerTag = tags::gameLayer;
    static constexpr float kBoatWidth = 2000;
    static constexpr float kBoatHeight = 750;
    static constexpr float kDesignHeight = 1136;
    static constexpr float kTopBarHeight = 130;  // the heads-up strip below the safe top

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
    // What a short tap during the intro does: the boat home at once, the screen Ready.
    void skipIntro();
    void fadeAnim(int direction, float t);

    // The fishing cycle.
    void populateFish();
    void startFishing();
    // -1 launches the hook; 1 the catch comes out of the water, 2 the celebration ending,
    // 3 the plain ending.
    void fishingAnim(int n);
    void handleFishing(float dt);
    void handleCatched(float dt);
    void stopFishing();

    // The Mega meter: +1 a treasure, -1 rubbish, 0 a refresh; a full meter starts a run.
    void updateMega(int delta);
    // Ends the active run: the meter starts again from 0.
    void endMega();

    // Touch and back key.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // Whether a touch of this length and drift counts as a tap.
    static bool isTap(double seconds, float distance);

    // The boat layer's scale on a screen this high, with the water surface at surfaceY and the
    // boat's signs and texts reaching `reach` above it: on shorter screens than the design just
    // small enough to keep them below `ceiling`; from the design height up the room the design
    // gives them, less what a notch takes by pushing the ceiling down.
    static float boatScaleFor(float screenHeight, float surfaceY, float reach, float ceiling);
    // The x the boat layer takes for a position given in screen widths (-2 is its far end):
    // scaled with the boat, so that the same part of the boat shows on every screen.
    float boatX(float screenWidths) const;

    // Heads-up display (Hud): builds it once; refreshes every number on it (1 to 3 also slide
    // in that upgrade's buttons); shows a balance in the coin box; rolls the coin box up by
    // `count` in at most 80 ticks, ending on the exact balance.
    void addGui();
    void updateGui(int type);
    void updateCoins(int value);
    void coinsAnim(int count);

    // Catch presentation and payout (Payout): the catch comes out of the water and the catch
    // dialog opens; the celebration and the plain ending after a collect; the payout of
    // collectAmount (0 from the celebration, 3 from the plain ending, 1 offline: no record).
    void presentCatch();
    void celebrateCatch();
    void endCatchPlainly();
    // Shows the payout the last collect made (its command paid it already).
    void explodeAnim(int type);
    void showPayout(int type, const ProgressChange& paid);
    // Seconds of a skeleton's animation; 0 without the skeleton or the animation.
    static float getAnimDuration(engine::SkeletonAnimation* skeleton, const std::string& name);
    // After `delay` seconds the skeleton plays the animation on track 0.
    static void delayAnim(engine::SkeletonAnimation* skeleton, float delay, const std::string& name,
                          bool loop);

    // Mega Fish mode on screen (Mega): music, the pulsing indicator and the side decorations of
    // a starting run; the decorations leaving; the indicator calming down at the end of a run.
    void showMegaRun();
    void hideMegaDecorations();
    void stopMegaPulse();

    // Dialogs (Dialogs): the reward dialog offering `amount`, opening after `delay` seconds,
    // its items bound to menuPressed by its kind; a short message; the terms dialog, shown
    // until the player accepts.
    void showCollectDialog(int amount, float delay, tags::RewardDialog kind);
    void showMessage(const char* titleId, const char* title, const char* textId, const char* text);
    void showTermsDialog();
    // The reward dialog now open, or null.
    CollectAlert* openRewardDialog() const;

    // Every tappable item of the screen and its dialogs, by tag (tags::menu) (Buttons).
    void menuPressed(engine::Ref* sender, int tag);
    void onRewardResult(bool rewarded) override;
    // A video ready or not changes nothing on this screen.
    void onRewardLoaded(bool) override {}

    // The pushed screens of the boat's signs and of the heads-up buttons (Menus).
    void openGallery();
    void openMap();
    void openHelp();
    void openShop();
    void openOptions();

    // Welcome back, the rate prompt and the cross-promotion icon (Welcome): the message after
    // more than 300 minutes away; the prompt at the 11th call and every 30th after, until the
    // player rates; the icon of the downloaded picture, fetched again when missing or more
    // than five days old; its tap, which opens the advertised game's address.
    void checkOffline();
    void checkRate();
    void addZUPIcon();
    void gotoNewGame();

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
    engine::MenuItemSprite* promoIcon = nullptr;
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
    CrystalsBox* coinBox = nullptr;
    GameButton* lengthButton = nullptr;
    GameButton* lengthButtonGrey = nullptr;
    GameButton* strengthButton = nullptr;
    GameButton* strengthButtonGrey = nullptr;
    GameButton* offlineButton = nullptr;
    GameButton* offlineButtonGrey = nullptr;
    // Kept while open, so a late answer never reaches a dialog that is gone.
    engine::RefPtr<CollectAlert> collectAlert;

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
    // The boat layer's scale at rest: 1, or less on screens too short for its signs.
    float boatScale = 1;

  private:
    void buildWater();
    void buildBoatWater();
    void buildBoat();
    void buildLabels();
    void fitBoatToScreen();
    // Narrows the tap text (read with the boat at its start) and the offline text (at its far
    // end) to the room the top bar's pictures leave them there; called again when the promotion
    // icon comes or changes.
    void fitBoatTexts();
    void fitBesideTopBar(engine::Label* label, engine::Rect box, float boatWidths);
    void buildOverlays();
    void registerListeners();
    void fadeSigns(bool in, float seconds);
    void launchHook();
    void enterReeling();
    void enterLanding();
    void catchObject(FishSprite* fish, engine::Vec2 hookInWater);
    void presentCaught(FishSprite* fish, const CatchResult& caught, engine::Vec2 position,
                       engine::Vec2 hookInWater);
    void hangOnHook(FishSprite* fish, engine::Vec2 position, engine::Vec2 hookInWater);
    void explodeBomb(FishSprite* fish, engine::Vec2 position);
    void flyToWordHunt(FishSprite* fish, engine::Vec2 position);
    void flyToMega(FishSprite* fish, engine::Vec2 position, int delta);
    void showValueLabel(int value, bool first, engine::Vec2 position);
    void dropHookedFish();
    void tapInReady(engine::Vec2 location);
    void addTopBar();
    void addBottomPanel();
    void addUpgradePair(int kind, float x);
    void addSwipeHints();
    void refreshUpgrade(int kind, bool slide);
    void refreshOfflineLabel();
    void refreshDice();
    void bringUpCaught(FishSprite* fish, size_t index, size_t count, int& newShown);
    void addRecordLine(engine::Node* box, const ProgressChange& paid);
    void endPresentation();
    void buyUpgrade(engine::Ref* sender, int kind, std::map<std::string, std::string>& params);
    void showUpgrade(engine::Ref* sender, int kind);
    void collect();
    void collectOffline();
    void closeRewardDialog();
    void watchRewardedVideo();
    void openWordHunt();
    void playWinJingle();

    float lineLength_ = 0;              // L: the line length in meters, read when the state changes
    ProgressChange payout_;             // what the last collect paid, for its presentation to show
    bool videoPaid_ = false;            // a rewarded video paid out for the open dialog
    std::vector<FishSprite*> scratch_;  // reused every frame by the catch test
    // The boat's two texts' boxes as built, in the boat's coordinates, before any fitting.
    engine::Rect tapTextBox_, offlineTextBox_;
};
