/*
 * Gives a test its own store folder, clock, random sequence and texts by resetting the shared
 * objects of the engine and the game before it and dropping them after it. GameState loads last,
 * once the folder, the clock and the language are in place.
 */
#include "tests/data/FreshInstall.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "data/DeviceLanguage.h"
#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"

void FreshInstall::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "data_tests_XXXXXX").string();
    // mkdtemp overwrites the six X in place with a unique suffix, so pattern holds the real folder
    // name only from here on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    tempDir_ = pattern + "/";
    engine::FileUtils::shared().setWritablePath(tempDir_ + "writable");
    engine::KeyValueStore::purgeShared();
    engine::FolderAssetReader::install({fixtureDir()});
    engine::Clock::shared().useVirtual(kStartSeconds);
    engine::Random::shared().seed(20240607);
    setDeviceLanguageNumber(0);
    PurgeLocalizedStringCache();
    Utils::purgeUtils();
    GameState::shared().load();
}

void FreshInstall::TearDown() {
    Utils::purgeUtils();
    PurgeLocalizedStringCache();
    engine::KeyValueStore::purgeShared();
    engine::setLogSink({});
    // With an error code passed in, remove_all reports a failed deletion there instead of throwing
    // out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

void FreshInstall::restartStore() {
    engine::KeyValueStore::purgeShared();
}

std::string FreshInstall::fixtureDir() {
    return FISHING_TEST_DATA_DIR "/data";
}

std::string FreshInstall::writeTempFile(const std::string& name, const std::string& content) const {
    const std::string path = tempDir_ + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}
