/*
 * Loads the fish table into Utils, looks up its rows and keeps the saved per-fish counters. A
 * missing or unusable table is logged and does not stop the game.
 */
#include <string>

#include "data/CoinMath.h"
#include "data/LoadReport.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace {

constexpr const char* kFishTableFile = "fish.csv";

int addToFishCounter(const FishIntKey& key, int id, int delta) {
    const int count = readKey(key, id);
    // A delta of 0 just reads the counter, with no write or flush.
    if (delta == 0) return count;
    const int updated = saturatingAdd(count, delta);
    writeKey(key, id, updated);
    flushKeys();
    return updated;
}

}  // namespace

void Utils::initFishInfo() {
    std::string content;
    const bool found = engine::readAsset(kFishTableFile, content);
    if (!found) engine::logf("fish table \"%s\" not found: no fish", kFishTableFile);
    LoadReport report("fish table", kFishTableFile);
    parseFishTable(withoutFinalLineFeed(content), fishInfo, kindStats, &report);
    noteIfCutOff(content, report);
    // Logged only after both the parser and the cut-off check have added their notes.
    report.log();
    int usable = 0;
    for (const KindStat& stat : kindStats) usable += stat.count;
    if (found && usable == 0) {
        engine::logf(
            "fish table \"%s\" has no usable row (%zu read, none of a kind 1 to 5): "
            "the water stays empty",
            kFishTableFile, fishInfo.size());
    }
}

// Scans in file order, so the first of any duplicate ids wins. The pointer refers into fishInfo
// and must not be kept across a reload of the table.
const FishInfo* Utils::getFishInfo(int id) const {
    for (const FishInfo& row : fishInfo) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

int Utils::incFishCatches(int id, int delta) {
    return addToFishCounter(keys::fishCatches, id, delta);
}

int Utils::incFishGalleryViews(int id, int delta) {
    return addToFishCounter(keys::fishGalleryViews, id, delta);
}
