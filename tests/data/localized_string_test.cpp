/*
 * Checks text lookup by id through the language file, the table cached from it and the language
 * number kept under saved_language. The first lookup settles the language: it takes the stored
 * number or, when there is none, the device's, and stores that choice. ForceLanguage changes both
 * the stored number and the table, while a purge drops only the table. Tests therefore set the
 * device language before their first lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DeviceLanguage.h"
#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "tests/data/FreshInstall.h"

namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

using LocalizedStringTest = FreshInstall;

TEST_F(LocalizedStringTest, ParsesTheLanguageFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"0101", "Loading ..."},
        {"0244", "Min. Length: %s m\nMin. Size: %s"},
        {"0309", "https://legal.example.com/privacy/privacy.html"},
        {"0500", "first entry wins"},
        {"0502", "tabbed"},
        {"0503", "Two\nlines"},
        {"0505", "last line"},
        // Comment lines, an empty value and a missing id all answer the id.
        {"9000", "9000"},
        {"9001", "9001"},
        {"0504", "0504"},
        {"0501", "0501"},
        {"7777", "7777"},
    };
    for (const auto& [id, text] : cases) EXPECT_STREQ(LocalizedString(id), text) << id;
    // Both sides are const char*, so EXPECT_EQ compares addresses: a missing id comes back as the
    // caller's own pointer, and the English text in the second argument is not used.
    const char* missing = "4242";
    EXPECT_EQ(LocalizedString(missing, "Some English text"), missing) << "the id itself";
    EXPECT_EQ(Utils::sharedUtils()->language, "en");
}

TEST_F(LocalizedStringTest, FirstLookupStoresTheDeviceLanguage) {
    setDeviceLanguageNumber(7);
    EXPECT_STREQ(LocalizedString("0101", "Loading ..."), "Загрузка ...");
    EXPECT_EQ(store().getInt("saved_language"), 7);
    EXPECT_EQ(Utils::sharedUtils()->language, "ru");

    // The device now says 2, but 7 is already stored, so the reload after the purge still reads
    // Russian.
    setDeviceLanguageNumber(2);
    PurgeLocalizedStringCache();
    EXPECT_STREQ(LocalizedString("0101"), "Загрузка ...") << "the stored choice wins";
    restartStore();
    EXPECT_EQ(store().getInt("saved_language"), 7) << "flushed";
}

TEST_F(LocalizedStringTest, UnlistedDeviceLanguageReadsEnglishButIsStored) {
    setDeviceLanguageNumber(1);
    EXPECT_STREQ(LocalizedString("0101"), "Loading ...");
    EXPECT_EQ(store().getInt("saved_language"), 1);
    EXPECT_EQ(Utils::sharedUtils()->language, "en");
}

TEST_F(LocalizedStringTest, ForceLanguageSwitchesTheTable) {
    EXPECT_STREQ(LocalizedString("0131"), "Buy %s coins");
    ForceLanguage(2);
    EXPECT_EQ(store().getInt("saved_language"), 2);
    EXPECT_STREQ(LocalizedString("0131"), "Acheter %s pièces");
    EXPECT_EQ(Utils::sharedUtils()->language, "fr");
    EXPECT_STREQ(LocalizedString("0101"), "Chargement ...");
    EXPECT_STREQ(LocalizedString("0132"), "0132") << "no fallback to English";
}

TEST_F(LocalizedStringTest, MissingFileShowsIdsAndIsRetried) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // Two failed lookups log just one line, yet the failure must not stick: once a folder holding
    // the file is installed, the next lookup finds it without a purge.
    ForceLanguage(4);
    EXPECT_STREQ(LocalizedString("0101"), "0101");
    EXPECT_STREQ(LocalizedString("0131"), "0131");
    EXPECT_EQ(Utils::sharedUtils()->language, "de");
    // ASSERT ends the test here on a wrong count, so lines[0] is not read from an empty vector.
    ASSERT_EQ(lines.size(), 1u) << "reported once";
    EXPECT_NE(lines[0].find("Localized_de"), std::string::npos);

    writeTempFile("Localized_de", "\"0101\" = \"Laden ...\";\n");
    engine::FolderAssetReader::install({FreshInstall::fixtureDir(), tempDir()});
    EXPECT_STREQ(LocalizedString("0101"), "Laden ...");
}

TEST_F(LocalizedStringTest, PurgeKeepsTheStoredLanguage) {
    ForceLanguage(2);
    EXPECT_STREQ(LocalizedString("0101"), "Chargement ...");
    PurgeLocalizedStringCache();
    EXPECT_EQ(store().getInt("saved_language"), 2);
    EXPECT_STREQ(LocalizedString("0101"), "Chargement ...");
}

}  // namespace
