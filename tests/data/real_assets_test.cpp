/*
 * Loads the generated fish table and language files through Utils and LocalizedString and checks
 * that their contents fit together. The fixture points the asset reader at FISHING_ASSET_DIR, and
 * a test is skipped when the asset it needs is absent. Where a test captures the log, the log must
 * stay empty, so even a remark while loading counts as a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Languages.h"
#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/FolderAssetReader.h"
#include "tests/data/FreshInstall.h"
#include "tests/engine/CapturedLog.h"

namespace {

class RealAssetsTest : public FreshInstall {
  protected:
    void SetUp() override {
        FreshInstall::SetUp();
        // Comes after the base SetUp, so nothing installed there can take the place of the real
        // asset folder.
        engine::FolderAssetReader::install({FISHING_ASSET_DIR});
    }
    static void requireAsset(const char* name) {
        if (!engine::assetExists(name)) {
            // GTEST_SKIP returns from this helper only, so each caller must check IsSkipped() and
            // return by itself.
            GTEST_SKIP() << name << " not generated in " << FISHING_ASSET_DIR;
        }
    }
};

TEST_F(RealAssetsTest, FishTableHasConsecutiveIdsPerKind) {
    requireAsset("fish.csv");
    if (IsSkipped()) return;
    // Capturing starts before sharedUtils is called, so that remarks made while the table loads
    // are caught.
    CapturedLog log;
    Utils* utils = Utils::sharedUtils();
    EXPECT_TRUE(log.lines.empty()) << "the table loads without a remark\n" << log.text();
    ASSERT_FALSE(utils->fishInfo.empty());
    for (int kind = 1; kind <= kFishKindCount; ++kind) {
        const KindStat& stat = utils->kindStats[kind - 1];
        EXPECT_GT(stat.count, 0) << "kind " << kind;
        // The ids of a kind must form one block without gaps: with firstId 5 and count 3, ids 5, 6
        // and 7 all have to exist and be of this kind.
        for (int id = stat.firstId; id < stat.firstId + stat.count; ++id) {
            const FishInfo* fish = utils->getFishInfo(id);
            ASSERT_NE(fish, nullptr) << "kind " << kind << " id " << id;
            EXPECT_EQ(fish->kind, kind) << "id " << id;
        }
    }
    for (const FishInfo& fish : utils->fishInfo) {
        EXPECT_GE(fish.id, 1);
        EXPECT_LE(fish.minDepth, fish.maxDepth) << "id " << fish.id;
        if (fish.kind == 1) {
            EXPECT_EQ(utils->getItem(fish.id).at("shop_item_type"), "908") << "id " << fish.id;
        }
    }
}

TEST_F(RealAssetsTest, EnglishFileHoldsTheQuotedTexts) {
    requireAsset("Localized_en");
    if (IsSkipped()) return;
    const std::pair<const char*, const char*> cases[] = {
        {"0131", "Buy %s coins"},
        {"0132", "Get x2!"},
        {"0241", "San Francisco"},
        {"0242", "China"},
        {"0243", "Arctic"},
        {"0244", "Min. Length: %s m\nMin. Size: %s"},
        {"0210", "FROM OFFLINE FISHING"},
    };
    for (const auto& [id, text] : cases) EXPECT_STREQ(LocalizedString(id), text) << id;
    EXPECT_NE(std::string(LocalizedString("0309")).find("://"), std::string::npos);
    EXPECT_NE(std::string(LocalizedString("0311")).find("/legal/terms.html"), std::string::npos);
}

TEST_F(RealAssetsTest, EveryLanguageFileLoads) {
    for (int number : {0, 2, 3, 4, 5, 7, 11, 12}) {
        const Language& language = languageForNumber(number);
        SCOPED_TRACE(language.file);
        requireAsset(language.file);
        // The first language file that is absent ends the whole test, including the languages
        // after it.
        if (IsSkipped()) return;
        ForceLanguage(number);
        CapturedLog log;
        // The wording differs by language, so the check is only that a text comes back and not the
        // id itself.
        EXPECT_STRNE(LocalizedString("0131"), "0131");
        EXPECT_STRNE(LocalizedString("0241"), "0241");
        EXPECT_NE(std::string(LocalizedString("0309")).find("/privacy/privacy.html"),
                  std::string::npos);
        EXPECT_EQ(Utils::sharedUtils()->language, language.code);
        EXPECT_TRUE(log.lines.empty()) << "the file loads without a remark\n" << log.text();
    }
}

}  // namespace
