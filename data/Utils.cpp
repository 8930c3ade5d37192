#include "data/Utils.h"

#include "data/PersistedKeys.h"

std::unique_ptr<Utils> Utils::instance_;

Utils* Utils::sharedUtils() {
    if (!instance_) {
        // Published before loading, so code reached from load() gets this same instance.
        instance_.reset(new Utils());
        instance_->load();
    }
    return instance_.get();
}

void Utils::purgeUtils() {
    instance_.reset();
}

Utils::~Utils() = default;

void Utils::load() {
    GameState::shared().load();
    curMap = readKey(keys::map);
    needsRebuild = false;
    bgSoundId = 0;
    initFishInfo();
}
