#include "desktop/Autoplay.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "data/Milestones.h"
#include "data/PersistedKeys.h"
#include "data/Steering.h"
#include "data/Utils.h"
#include "desktop/ScriptTarget.h"
#include "dialogs/CollectAlert.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "widgets/GameButton.h"

namespace desktop {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFramesPerLook = 6;  // the steering rule looks again every 0.1 s
constexpr int kLongestWaitFrames = 120 * 60;
// The longest the catch presentation may take to offer its reward dialog.
constexpr int kLongestShowFrames = 20 * 60;
constexpr float kFingerY = 300;
constexpr int kPlayerTapFrames = static_cast<int>(kPlayerTapSeconds / kFrame + 0.5);
// Long enough for the tap guard (0.15 s) to let a press of an upgrade button through.
constexpr int kLongestBuyFrames = 60;
constexpr int kTapGuardFrames = 12;

GameScene* fishingScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    return dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kLayerTag));
}

template <class Node>
Node* findNode(engine::Node* node) {
    if (auto* found = dynamic_cast<Node*>(node)) return found;
    for (engine::Node* child : node->getChildren()) {
        if (Node* found = findNode<Node>(child)) return found;
    }
    return nullptr;
}

int catchesStored() {
    Utils* utils = Utils::sharedUtils();
    int total = 0;
    for (const FishInfo& row : utils->fishInfo) total += utils->incFishCatches(row.id, 0);
    return total;
}

SteerBox boxOf(const engine::Rect& r) {
    const float w = r.size.width / 2, h = r.size.height / 2;
    return {r.origin.x + w, r.origin.y + h, w, h};
}

// The hook and the catchable objects in the column's coordinates, as the rule sees them.
float steerTarget(GameScene& game, std::vector<SteerObject>& seen) {
    engine::Node* water = game.water();
    engine::Rect hook = game.hook()->getBoundingBox();
    hook.origin =
        water->convertToNodeSpace(game.hook()->getParent()->convertToWorldSpace(hook.origin));
    seen.clear();
    for (engine::Node* child : water->getChildren()) {
        auto* fish = dynamic_cast<FishSprite*>(child);
        if (!fish || fish->uncatchable) continue;
        const FishInfo* row = Utils::sharedUtils()->getFishInfo(fish->fishId);
        if (row) seen.push_back({boxOf(fish->getBoundingBox()), row->kind, row->coinValue});
    }
    const SteerBox hookBox = boxOf(hook);
    const int target = chooseTarget(hookBox, seen.data(), seen.size());
    return target < 0 ? game.hook()->getPositionX() : seen[static_cast<size_t>(target)].box.x;
}

class Player {
  public:
    Player(script::Target& game, std::optional<BuyPolicy> policy)
        : game_(game), policy_(policy), milestones_(*Utils::sharedUtils()) {}

    bool cast(std::string& error) {
        if (!waitFor(GameScene::kReady, GameScene::kReady, error)) return false;
        GameScene* game = fishingScreen();
        const int before = catchesStored();
        const int startFrame = frame_;
        game_.touch(engine::TouchPhase::Began, {100, 600});
        step();
        game_.touch(engine::TouchPhase::Ended, {100, 600});
        // The line can fill on the ascent's first frame: then the screen is landing already.
        if (!waitFor(GameScene::kReeling, GameScene::kLanding, error)) return false;
        steer();
        game = fishingScreen();
        coins_ += game ? game->collectAmount() : 0;
        if (!waitForCatchUp(error)) return false;
        seconds_ += (frame_ - startFrame) * kFrame;
        objects_ += catchesStored() - before;
        ++casts_;
        const int upFrame = frame_;
        collect();
        if (!waitFor(GameScene::kReady, GameScene::kReady, error)) return false;
        showSeconds_ += (frame_ - upFrame) * kFrame;
        return !policy_ || shop(error);
    }

    bool write(const std::string& path, std::string& error) const {
        std::ofstream out(path);
        const double n = casts_ > 0 ? casts_ : 1;
        char text[256];
        std::snprintf(text, sizeof text,
                      "casts %d\ncoins per cast %.3f\nobjects per cast %.3f\nseconds per cast "
                      "%.3f\nshow seconds per cast %.3f\n",
                      casts_, coins_ / n, objects_ / n, seconds_ / n, showSeconds_ / n);
        out << text;
        for (int m = 0; policy_ && m < kMilestoneCount; ++m) {
            const MilestoneMark& mark = milestones_.marks()[static_cast<size_t>(m)];
            if (!mark.reached()) continue;
            const char* name = milestoneName(static_cast<Milestone>(m));
            std::snprintf(text, sizeof text, "%s casts %d\n%s seconds %.3f\n", name, mark.casts,
                          name, mark.seconds);
            out << text;
        }
        if (!out) error = "cannot write " + path;
        return static_cast<bool>(out);
    }

  private:
    // Buys what the policy wants as a player would, through the upgrade panel's buttons; the
    // tap guard lets one press through every 0.15 s, so a button is pressed until it sells.
    // The milestones are marked on the play time of the casts and their shows, as the lab's.
    bool shop(std::string& error) {
        Utils& utils = *Utils::sharedUtils();
        bool bought = false;
        for (int kind = nextPurchase(utils, *policy_); kind != 0;
             kind = nextPurchase(utils, *policy_)) {
            const int before = utils.getCurStep(kind);
            for (int i = 0; i < kLongestBuyFrames && utils.getCurStep(kind) == before && !ended_;
                 ++i) {
                if (GameButton* button = upgradeButton(kind)) button->activate();
                step();
            }
            if (utils.getCurStep(kind) == before) {
                error = "the upgrade panel never sold upgrade " + std::to_string(kind);
                return false;
            }
            bought = true;
        }
        milestones_.afterShopping(bought, casts_, seconds_ + showSeconds_);
        // The next cast's tap must get past the tap guard too.
        for (int i = 0; bought && i < kTapGuardFrames; ++i) step();
        return true;
    }

    GameButton* upgradeButton(int kind) {
        GameScene* game = fishingScreen();
        return game ? game->upgradeButton(kind, true) : nullptr;
    }

    void step() {
        if (!game_.frame()) ended_ = true;
        ++frame_;
    }

    int state() {
        GameScene* game = fishingScreen();
        return game ? game->state() : 0;
    }

    // Steps frames until the screen's state is one of the two.
    bool waitFor(int wanted, int orElse, std::string& error) {
        for (int i = 0; i < kLongestWaitFrames && !ended_; ++i) {
            if (state() == wanted || state() == orElse) return true;
            step();
        }
        error = "the fishing screen never reached state " + std::to_string(wanted);
        return false;
    }

    // A finger on the screen moves the hook by its own moves while the line comes up.
    void steer() {
        GameScene* game = fishingScreen();
        float finger = game->hook()->getPositionX();
        game_.touch(engine::TouchPhase::Began, {finger, kFingerY});
        float target = finger;
        const float width = engine::Director::getInstance()->getWinSize().width;
        for (int f = 0; state() == GameScene::kReeling && !ended_; ++f) {
            game = fishingScreen();
            if (f % kFramesPerLook == 0) target = steerTarget(*game, seen_);
            const float hookX = game->hook()->getPositionX();
            finger += steerHookX(hookX, target, static_cast<float>(kFrame), width) - hookX;
            game_.touch(engine::TouchPhase::Moved, {finger, kFingerY});
            step();
        }
        game_.touch(engine::TouchPhase::Ended, {finger, kFingerY});
    }

    // The catch is up when the column stands a screen above its rest after the pull-up.
    bool waitForCatchUp(std::string& error) {
        const float height = engine::Director::getInstance()->getWinSize().height;
        for (int i = 0; i < kLongestWaitFrames; ++i) {
            GameScene* game = fishingScreen();
            if (!game || game->state() != GameScene::kLanding) break;
            if (game->water()->getPositionY() <= game->waterRestY() + height + 0.5f) return true;
            step();
        }
        error = "the catch never came up";
        return false;
    }

    // Through the reward dialog as a player: a tap on COLLECT a player's reaction after the
    // dialog came to rest. Should the screen never offer one, the driver brings it back to
    // Ready itself, saying so.
    void collect() {
        int restingFrames = 0;
        for (int i = 0; i < kLongestShowFrames; ++i) {
            GameScene* game = fishingScreen();
            if (!game || game->state() != GameScene::kLanding) return;
            auto* dialog = findNode<CollectAlert>(game);
            if (dialog && dialog->okButton && dialog->contentLayer &&
                dialog->contentLayer->getPositionY() <= 0.5f &&
                ++restingFrames > kPlayerTapFrames) {
                dialog->okButton->activate();
                return;
            }
            step();
        }
        engine::logLine("autoplay: no reward dialog to collect the catch; back to Ready");
        if (GameScene* game = fishingScreen()) game->changeState(GameScene::kReady);
    }

    script::Target& game_;
    std::optional<BuyPolicy> policy_;
    MilestoneTracker milestones_;
    std::vector<SteerObject> seen_;
    bool ended_ = false;
    int frame_ = 0, casts_ = 0;
    double coins_ = 0, objects_ = 0, seconds_ = 0, showSeconds_ = 0;
};

}  // namespace

bool autoplay(script::Target& game, int casts, const std::string& path, std::string& error,
              std::optional<BuyPolicy> policy) {
    if (!fishingScreen()) {
        error = "autoplay needs the fishing screen";
        return false;
    }
    Player player(game, policy);
    for (int i = 0; i < casts; ++i) {
        if (!player.cast(error)) return false;
    }
    return player.write(path, error);
}

}  // namespace desktop
