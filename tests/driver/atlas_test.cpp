// The screen atlas as CI runs it, at a small size: two atlases of the same tree differ in no
// picture, and a text changed in the language file shows on the diff page as that one
// picture, its changed pixels highlighted, and on the atlas page with its text-fit problem
// outlined, which fails the run unless the text is a known one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/driver/FishingProcess.h"
#include "tests/driver/Picture.h"

namespace {

namespace fs = std::filesystem;

// Compared with Picture's pixels, which carry no alpha, so this is plain 0xRRGGBB.
constexpr uint32_t kHighlight = 0xff00ff;

ProcessResult runAtlas(const fs::path& out, const std::string& previous = {},
                       const std::string& assets = FISHING_ASSET_DIR,
                       const std::string& known = {}) {
    std::vector<std::string> args = {"--out",       out.string(), "--devices", "phone,notched",
                                     "--languages", "en",         "--screens", "quit,options",
                                     "--assets",    assets};
    if (!previous.empty()) args.insert(args.end(), {"--previous", previous});
    if (!known.empty()) args.insert(args.end(), {"--known", known});
    return runProgram(FISHING_BINARY_DIR "/atlas", args);
}

// Counts exact matches only; a pixel blended with the highlight is not counted.
int highlighted(const Picture& picture) {
    int count = 0;
    for (uint32_t pixel : picture.rgb) count += pixel == kHighlight;
    return count;
}

TEST(Atlas, SameTreeGivesAnEmptyDiffAndAChangedTextShowsAsItsPicture) {
    TempFolder folder;
    const fs::path first = folder.path() / "first", second = folder.path() / "second",
                   third = folder.path() / "third";
    ProcessResult run = runAtlas(first);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string page = readWholeFile((first / "index.html").string());
    for (const char* picture : {"phone/en/quit.png", "phone/en/options.png", "notched/en/quit.png",
                                "notched/en/options.png"}) {
        EXPECT_NE(page.find(std::string("src=\"") + picture + "\""), std::string::npos) << picture;
        EXPECT_TRUE(fs::exists(first / picture)) << picture;
    }
    EXPECT_NE(page.find("quit · en · notched"), std::string::npos);
    EXPECT_EQ(page.find("class=\"mark\""), std::string::npos) << "the game's texts fit";

    run = runAtlas(second, first.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(readWholeFile((second / "diff.html").string()).find("No picture changed."),
              std::string::npos);
    EXPECT_FALSE(fs::exists(second / "diff"));

    // The quit dialog's question as one word far too long for its box.
    const fs::path assets = folder.path() / "assets";
    fs::copy(FISHING_ASSET_DIR, assets, fs::copy_options::recursive);
    std::string english = readWholeFile((assets / "Localized_en").string());
    const std::string question = "\"Do you really want to quit?\"";
    ASSERT_NE(english.find(question), std::string::npos);
    english.replace(english.find(question), question.size(),
                    "\"Doyoureallyreallyreallywanttoquitthegamenow?\"");
    std::ofstream((assets / "Localized_en").string()) << english;
    run = runAtlas(third, second.string(), assets.string());
    EXPECT_EQ(run.exitCode, 1) << "a problem fails the run";
    EXPECT_NE(run.out.find("atlas: 4 pictures, 2 problems and 0 known ones"), std::string::npos)
        << run.out;
    const std::string diff = readWholeFile((third / "diff.html").string());
    EXPECT_NE(diff.find("2 pictures changed"), std::string::npos) << diff;
    EXPECT_NE(diff.find("phone/en/quit.png"), std::string::npos);
    EXPECT_EQ(diff.find("options.png"), std::string::npos) << "the options screen is as it was";
    std::string error;
    const Picture changed = Picture::load((third / "diff/phone/en/quit.png").string(), error);
    ASSERT_FALSE(changed.empty()) << error;
    EXPECT_GT(highlighted(changed), 100);
    EXPECT_LT(highlighted(changed), changed.width * changed.height / 10) << "only the text";
    const std::string marked = readWholeFile((third / "index.html").string());
    EXPECT_NE(marked.find("class=\"mark\""), std::string::npos);
    EXPECT_NE(marked.find("Doyoureallyreallyreallywanttoquitthegamenow?"), std::string::npos);

    // The same problem of a text the run is told about fails nothing and shows as known.
    run = runAtlas(folder.path() / "fourth", {}, assets.string(), "0106");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(readWholeFile((folder.path() / "fourth/index.html").string()).find("(known)"),
              std::string::npos);
}

}  // namespace
