// Fills the water column with a fresh random population before every cast: the game data
// places the objects, the screen makes their sprites.
#include "data/GameRandom.h"
#include "data/Population.h"
#include "data/Utils.h"
#include "engine/Director.h"
#include "game/FishSprite.h"
#include "game/GameScene.h"
#include "game/WaterBackground.h"
#include "game/ZOrders.h"

using namespace engine;

void GameScene::populateFish() {
    if (!water) return;
    Utils* utils = Utils::sharedUtils();
    // Removing a child changes the list being walked, so the fish are gathered first. Tiles,
    // bubbles and depth markers are not FishSprites and stay.
    std::vector<Node*> old;
    for (Node* child : water->getChildren()) {
        if (dynamic_cast<FishSprite*>(child)) old.push_back(child);
    }
    for (Node* child : old) child->removeFromParent();

    int width = static_cast<int>(Director::getInstance()->getWinSize().width);
    PopulationTable table =
        makePopulationTable(utils->fishInfo, utils->kindStats, water->maxMeters);
    GameRandom random;
    std::vector<Placement> placements;
    populateWater(table, water->maxMeters, width, utils->getNextLetter(), random, placements);
    for (const Placement& placement : placements) {
        // getY gives the water's own offset, 0 or below; negated, it is a height above the bottom.
        // With maxMeters 60, depth 15 gives -2160 and so y 2160, and depth 60 gives 0.
        Vec2 position(placement.x, -water->getY(static_cast<float>(placement.depth)));
        // A placement that yields no sprite is skipped.
        if (FishSprite* fish = FishSprite::createFish(placement, position)) {
            water->addChild(
                fish, placement.background ? zorder::water::backgroundFish : zorder::water::object);
        }
    }
}
