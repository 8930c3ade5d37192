#pragma once
#include <map>
#include <memory>
#include <string>

#include "data/Progress.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "game/Tags.h"
#include "host/AdsListener.h"
#include "host/WrapperXDelegate.h"

namespace engine {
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

class Boat;
class Cast;
class CollectAlert;
class CrystalsBox;
class Dialogs;
class GameButton;
class Hud;
class Jingles;
class MegaRun;
class Payout;
class Titles;
class WaterBackground;

// The game's main screen: the boat with the three bears on the scrolling water column, the
// cast, the catch and its payout. It lives for the whole run; a change of fishing place or
// language rebuilds it through its exit animation.
//
// It is the state machine of the screen and wires its parts, each the owner of its nodes: the
// water and the cast (Cast), the boat with its bears, signs and texts (Boat), the heads-up
// display (Hud), the catch presentation and payout (Payout), the dialogs (Dialogs), Mega Fish
// mode's run (MegaRun), the intro's titles and curtain (Titles) and the jingles (Jingles). Its own
// files hold the state machine and the cast's steps (GameScene, GameSceneFishing), the intro and
// the exit (Intro), touch (Touch), the buttons (Buttons), the pushed screens (Menus) and the
// welcome back, rate prompt and cross-promotion icon (Welcome).
class GameScene : public engine::Layer, public WrapperXDelegate, public AdsListener {
  public:
    static constexpr int kLayerTag = tags::gameLayer;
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

    GameScene();
    ~GameScene() override;

    // A new screen holding a fresh GameScene tagged 999.
    static engine::Scene* createScene();
    bool init() override;
    const char* typeName() const override { return "GameScene"; }

    void onEnter() override;
    void update(float dt) override;
    void describe(engine::PropertyList& out) const override;

    void changeState(int n);
    // The intro (direction >= 1) or the exit.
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

    // The boat layer's scale on a screen this high (Boat::scaleFor).
    static float boatScaleFor(float screenHeight, float surfaceY, float reach, float ceiling);
    // The x the boat layer takes for a position given in screen widths (-2 is its far end).
    float boatX(float screenWidths) const;

    // Heads-up display: refreshes every number on it (1 to 3 also slide in that upgrade's
    // buttons); shows a balance in the coin box; rolls the coin box up to the balance after a
    // payout of `count`.
    void updateGui(int type);
    void updateCoins(int value);
    void coinsAnim(int count);

    // The payout the last collect made, shown (its command paid it already): 0 from the
    // celebration, 3 from the plain ending, 1 offline (no record line). showPayout shows any.
    void explodeAnim(int type);
    void showPayout(int type, const ProgressChange& paid);
    // Seconds of a skeleton's animation; 0 without the skeleton or the animation.
    static float getAnimDuration(engine::SkeletonAnimation* skeleton, const std::string& name);
    // After `delay` seconds the skeleton plays the animation on track 0.
    static void delayAnim(engine::SkeletonAnimation* skeleton, float delay, const std::string& name,
                          bool loop);

    // Dialogs: the reward dialog offering `amount` (the coins it pays), opening after `delay`
    // seconds, its items bound to menuPressed by its kind; a short message; the terms dialog,
    // shown until the player accepts.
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

    // What tools, benchmarks and tests look at: the screen's state, the values of the cast in
    // progress, and the nodes they find by name.
    int state() const { return state_; }
    int32_t fishCapacity() const;
    int32_t collectAmount() const;
    bool celebrating() const;
    double megaEndTime() const;
    float waterRestY() const;
    WaterBackground* water() const;
    engine::Sprite* hook() const;
    engine::LayerColor* boatLayer() const;
    engine::LayerColor* boatWaterFront() const;
    float boatScale() const;
    engine::Sprite* playSign() const;
    engine::Sprite* gallerySign() const;
    engine::Sprite* mapSign() const;
    engine::Sprite* cashSign() const;
    engine::Label* tapLabel() const;
    engine::Label* offlineLabel() const;
    engine::LayerColor* topBar() const;
    engine::Menu* topMenu() const;
    engine::Menu* bottomMenu() const;
    CrystalsBox* coinBox() const;
    engine::MenuItemSprite* promoIcon() const;
    engine::MenuItem* wordHuntButton() const;
    engine::Sprite* megaSprite() const;
    engine::Label* megaLabel() const;
    engine::Sprite* megaLeft() const;
    engine::Sprite* megaRight() const;
    engine::Sprite* logoSprite() const;
    engine::Sprite* titleSprite() const;
    // The upgrade pair's buyable (green) button, or its shut (purple) one.
    GameButton* upgradeButton(int kind, bool buyable) const;

  private:
    // The payout reaches the boat and the cast through the screen, and ends the presentation.
    friend class Payout;

    Boat& boat() { return *boat_; }
    Cast& cast() { return *cast_; }
    void registerListeners();
    void enterReeling();
    void enterLanding();
    // Back to Ready after the catch presentation, and the rate check.
    void endPresentation();
    void tapInReady(engine::Vec2 location);
    void buyUpgrade(engine::Ref* sender, int kind, std::map<std::string, std::string>& params);
    void showUpgrade(engine::Ref* sender, int kind);
    void collect();
    void collectOffline();
    void closeRewardDialog();
    void watchRewardedVideo();
    void openWordHunt();
    void playWinJingle();

    std::unique_ptr<Cast> cast_;
    std::unique_ptr<Boat> boat_;
    std::unique_ptr<Titles> titles_;
    std::unique_ptr<Jingles> jingles_;
    std::unique_ptr<MegaRun> mega_;
    std::unique_ptr<Hud> hud_;
    std::unique_ptr<Payout> payout_;
    std::unique_ptr<Dialogs> dialogs_;

    int32_t state_ = 0;
    ProgressChange paid_;  // what the last collect paid, for its presentation to show
    engine::Vec2 touchStart_;
    engine::Vec2 touchLast_;
    double touchTime_ = 0;
};
