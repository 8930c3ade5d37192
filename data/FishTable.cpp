#include <string>

#include "data/CoinMath.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace {

constexpr const char* kFishTableFile = "fish.csv";

int addToFishCounter(const FishIntKey& key, int id, int delta) {
    const int count = readKey(key, id);
    if (delta == 0) return count;
    const int updated = saturatingAdd(count, delta);
    writeKey(key, id, updated);
    flushKeys();
    return updated;
}

}  // namespace

void Utils::initFishInfo() {
    std::string content;
    if (!engine::readAsset(kFishTableFile, content)) {
        engine::logf("fish table \"%s\" not found: no fish", kFishTableFile);
    }
    // The file ends with a line feed that is not part of the table.
    if (!content.empty() && content.back() == '\n') content.pop_back();
    parseFishTable(content, fishInfo, kindStats);
}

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
