// Fills the water column with a fresh random population before every cast.
#include <algorithm>

#include "data/Utils.h"
#include "engine/Director.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "game/ZOrders.h"

using namespace engine;

namespace {
constexpr int kBandMeters = 50;
}

void GameScene::populateFish() {
    if (!water) return;
    Utils* utils = Utils::sharedUtils();
    int width = static_cast<int>(Director::getInstance()->getWinSize().width);
    auto randomX = [&] { return static_cast<float>(utils->randVal(10, width - 10)); };
    auto depthY = [&](float meters) { return -water->getY(meters); };
    auto add = [&](int id, int depth, int direction, bool background, char letter, int z) {
        Vec2 position(randomX(), depthY(static_cast<float>(depth)));
        if (FishSprite* fish =
                FishSprite::createFish(id, position, direction, background, letter)) {
            water->addChild(fish, z);
        }
    };

    std::vector<Node*> old;
    for (Node* child : water->getChildren()) {
        if (dynamic_cast<FishSprite*>(child)) old.push_back(child);
    }
    for (Node* child : old) child->removeFromParent();

    const KindStats& stats = utils->kindStats;
    const KindStat& fish = statOf(stats, ObjectKind::Fish);
    std::vector<const FishInfo*> candidates;
    int bands = static_cast<int>(water->maxMeters / kBandMeters);
    for (int band = 0; band < bands; ++band) {
        int lo = kBandMeters * band, hi = lo + kBandMeters;
        candidates.clear();
        for (int id = fish.firstId; id < fish.firstId + fish.count; ++id) {
            const FishInfo* info = utils->getFishInfo(id);
            if (!info) continue;
            bool minInside = info->minDepth >= lo && info->minDepth <= hi;
            bool maxInside = info->maxDepth >= lo && info->maxDepth <= hi;
            if (minInside || maxInside) candidates.push_back(info);
        }
        if (candidates.empty()) continue;
        int count = static_cast<int>(candidates.size());
        int n = utils->randVal(5, 15);
        if (band == 0) n *= 2;
        if (band == 1) n = n * 15 / 10;
        for (int i = 0; i < n; ++i) {
            const FishInfo* pick = candidates[static_cast<size_t>(utils->randVal(0, count - 1))];
            int depth = utils->randVal(pick->minDepth, pick->maxDepth);
            int direction = utils->randVal(0, 1) == 1 ? -1 : 1;
            add(pick->id, depth, direction, false, 0, zorder::water::object);
        }
        int shadows = utils->randVal(1, 5);
        for (int i = 0; i < shadows; ++i) {
            const FishInfo* pick = candidates[static_cast<size_t>(utils->randVal(0, count - 1))];
            int depth = utils->randVal(pick->minDepth, pick->maxDepth);
            int direction = utils->randVal(0, 1) == 1 ? -1 : 1;
            add(pick->id, depth, direction, true, 0, zorder::water::backgroundFish);
        }
    }

    const KindStat& bonus = statOf(stats, ObjectKind::Treasure);
    const KindStat& malus = statOf(stats, ObjectKind::Rubbish);
    int objects = utils->randVal(10, 15);
    for (int i = 0; i < objects && bonus.count + malus.count > 0; ++i) {
        int k = utils->randVal(0, bonus.count + malus.count - 1);
        int id = k < bonus.count ? bonus.firstId + k : malus.firstId + (k - bonus.count);
        if (const FishInfo* info = utils->getFishInfo(id)) {
            add(id, utils->randVal(info->minDepth, info->maxDepth), 1, false, 0,
                zorder::water::object);
        }
    }

    if (const FishInfo* bomb = utils->getFishInfo(statOf(stats, ObjectKind::Bomb).firstId)) {
        int depth = utils->randVal(bomb->minDepth, bomb->maxDepth);
        int bottom = static_cast<int>(water->maxMeters);
        do {
            add(bomb->id, depth, 1, false, 0, zorder::water::object);
            // A row whose range is 0 would never reach the bottom: step at least a meter.
            depth += std::max(1, utils->randVal(bomb->minDepth, bomb->maxDepth));
        } while (depth < bottom);
    }

    char letter = utils->getNextLetter();
    if (letter > 0) {
        if (const FishInfo* die =
                utils->getFishInfo(statOf(stats, ObjectKind::LetterDie).firstId)) {
            add(die->id, utils->randVal(die->minDepth, die->maxDepth), 1, false, letter,
                zorder::water::object);
        }
    }
}
