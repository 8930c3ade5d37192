// The desktop program as a player or a CI job meets it: where it keeps its data, what it does
// beside another copy of itself, without its assets, and installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FishingProcess.h"
#include "LoopbackTlsServer.h"

namespace fs = std::filesystem;

namespace {

// Counts newline characters, so a last line without one is not counted: "a\nb\n" and "a\nb" give 2
// and 1. The tests below use it to demand that an error is exactly one line.
size_t countLines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The folder a run said it keeps its data in, or empty.
std::string announcedDataFolder(const std::string& err) {
    // The trailing space belongs to the marker, so that skipping its length lands on the first
    // character of the path.
    const std::string marker = "this run's data is in ";
    size_t at = err.find(marker);
    if (at == std::string::npos) return {};
    at += marker.size();
    // The path runs up to the next space, so the folder itself must hold none. With no space after
    // it, find returns npos and substr takes the rest of the text.
    return err.substr(at, err.find(' ', at) - at);
}

// Neither case passes --data, so each run has to pick its own folder. HOME and TMPDIR point into
// the test's folder, which lets the test see what was touched in both.
TEST(ProgramTest, HeadlessRunsWithoutDataFolderLeaveThePlayersGameAlone) {
    TempFolder temp;
    fs::create_directories(temp.file("home"));
    fs::create_directories(temp.file("tmp"));
    const std::vector<std::string> environment = {"HOME=" + temp.file("home"), "XDG_DATA_HOME",
                                                  "TMPDIR=" + temp.file("tmp")};
    // The stored coins are what the last run of this test must not see.
    std::string script =
        temp.write("script", "store set saved_coins int 5\nstore get saved_coins\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"script", {"--test-scene", "--headless", "--script", script}},
        {"demo", {"--test-scene", "--demo", temp.file("demo")}},
    };
    std::vector<std::string> folders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult result = runFishing(c.args, {}, environment);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::string folder = announcedDataFolder(result.err);
        ASSERT_FALSE(folder.empty()) << result.err;
        // The chosen folder lies directly in TMPDIR, not deeper and not elsewhere.
        EXPECT_EQ(fs::path(folder).parent_path(), fs::path(temp.file("tmp")));
        // The run is over by now, so this also shows that its folder stays behind afterwards.
        EXPECT_TRUE(fs::exists(fs::path(folder) / "fishing.lock")) << folder;
        folders.push_back(folder);
    }
    // Both entries exist here, because a failed ASSERT in the loop would already have left the
    // test.
    EXPECT_NE(folders[0], folders[1]) << "each run has a fresh folder";
    // Without XDG_DATA_HOME the XDG rules put user data in .local/share under HOME, so even an
    // empty .local would betray a run that went there.
    EXPECT_FALSE(fs::exists(temp.file("home/.local"))) << "the player's data home was touched";
    // A fresh folder knows nothing of another run's store.
    ProcessResult fresh =
        runFishing({"--test-scene", "--script", temp.write("get", "store get saved_coins\n")}, {},
                   environment);
    EXPECT_EQ(fresh.out, "saved_coins unset\n");
}

// A run that fails on its arguments (a script that cannot be read or has a bad line) never
// played, so the temporary data folder it made goes with it.
TEST(ProgramTest, ARunThatFailsOnItsArgumentsLeavesNoTemporaryFolder) {
    TempFolder temp;
    fs::create_directories(temp.file("tmp"));
    const std::vector<std::vector<std::string>> runs = {
        {"--script", temp.file("no-such-script")},
        {"--script", temp.write("bad", "wait 1\nfrobnicate\n")},
        {"--script", temp.write("late", "wait 1\nseed 4\n")},
    };
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args[1]);
        ProcessResult result = runFishing(args, {}, {"TMPDIR=" + temp.file("tmp")});
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_TRUE(fs::is_empty(temp.file("tmp")))
            << fs::directory_iterator(temp.file("tmp"))->path();
    }
}

// A session that ends normally says nothing on the terminal; what the game noted is in the
// data folder's log file, and the run before keeps its own.
TEST(ProgramTest, ANormalRunIsQuietAndItsDiagnosticsAreInTheLogFile) {
    TempFolder temp;
    const std::string script = temp.write("script", "wait 3.5\n");
    const std::string data = temp.file("data");
    for (int run = 0; run < 2; ++run) {
        ProcessResult result = runFishing({"--script", script, "--data", data});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
    }
    const std::string log = readWholeFile(data + "/fishing.log");
    EXPECT_NE(log.find("> aaa cache interstitial\n"), std::string::npos) << log;
    EXPECT_EQ(readWholeFile(data + "/fishing.log.1"), log) << "the same run twice";

    ProcessResult verbose = runFishing({"--script", script, "--data", data, "--verbose"});
    EXPECT_NE(verbose.err.find("> aaa cache interstitial\n"), std::string::npos) << verbose.err;
}

TEST(ProgramTest, ASecondProgramOnOneDataFolderSaysSoAndLeavesTheFirstsValues) {
    TempFolder temp;
    const std::string data = temp.file("data");
    // With "-" as the script the child takes its commands from send, so it stays alive and keeps
    // the folder while the second program runs.
    FishingChild first({"--test-scene", "--script", "-", "--data", data});
    ASSERT_TRUE(first.started());
    first.send("store set saved_coins int 77");
    first.send("store get saved_coins");
    // Waiting for this answer orders the two programs. Without it the second could reach the
    // folder before the first has taken it.
    ASSERT_EQ(first.readLine(), "saved_coins=77");  // the first holds the folder now

    // The added slash spells the same folder differently, and it must still be recognised as the
    // one in use.
    ProcessResult second = runFishing({"--test-scene", "--headless", "--script",
                                       temp.write("overwrite", "store set saved_coins int 1\n"),
                                       "--data", data + "/"});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another fishing program is using the data folder"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(countLines(second.err), 1u) << second.err;

    // The overwrite script asked for 1, so an answer of 77 shows that the refused program ran none
    // of it.
    first.send("store get saved_coins");
    EXPECT_EQ(first.readLine(), "saved_coins=77");
    std::string err;
    EXPECT_EQ(first.finish(err), 0) << err;

    // With the first gone, the folder is free again and still holds its values.
    ProcessResult after = runFishing(
        {"--test-scene", "--script", temp.write("get", "store get saved_coins\n"), "--data", data});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.out, "saved_coins=77\n");
}

// The line names the step that failed, so that the system's words belong to it.
TEST(ProgramTest, ADataFolderThatCannotBeUsedSaysWhichStepFailed) {
    TempFolder temp;
    const std::string file = temp.write("a-file", "not a folder");
    struct Case {
        std::string folder;
        std::string says;
    };
    const Case cases[] = {
        {"/proc/self", "cannot use the data folder /proc/self: cannot open fishing.lock in it ("},
        {file + "/data", "cannot make the data folder " + file + "/data: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ProcessResult result = runFishing({"--test-scene", "--headless", "--script",
                                           temp.write("script", "wait 1\n"), "--data", c.folder});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(countLines(result.err), 1u) << result.err;
    }
}

// A promotion server whose certificate no authority signed: the fetch fails, and the program
// still ends cleanly (in the sanitizer build: with nothing leaked and nothing freed under the
// HTTP worker by the TLS library's own exit handler).
TEST(ProgramTest, AFailedTlsHandshakeLeavesNothingBehindAtExit) {
    TempFolder temp;
    LoopbackTlsServer server;
    std::unique_ptr<FishingChild> started =
        promotedGame(temp.file("data"), server.url("/zup.json"));
    FishingChild& game = *started;
    ASSERT_TRUE(game.started());
    // Played on until the handshake has been tried, and a moment more for its answer.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    std::optional<Clock::time_point> connected;
    while (Clock::now() < deadline &&
           (!connected || Clock::now() < *connected + std::chrono::milliseconds(500))) {
        game.send("wait 0.1");
        game.send("store get saved_accept");
        ASSERT_EQ(game.readLine(), "saved_accept=1");
        if (!connected && server.connections() > 0) connected = Clock::now();
    }
    std::string err;
    EXPECT_EQ(game.finish(err), 0) << err;
    EXPECT_GE(server.connections(), 1);
    // The fetch's failure is one of the game's diagnostics: in the data folder's log.
    const std::string log = readWholeFile(temp.file("data") + "/fishing.log");
    EXPECT_NE(log.find("SSL certificate problem"), std::string::npos) << log;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
}

// A folder with every asset but the named ones, as links to the built files.
void linkAssetsExcept(const fs::path& folder, const std::vector<std::string>& left) {
    // The names in left are relative to the asset folder and should be files. For a directory only
    // its creation would be skipped, while its contents would still be visited and linked into a
    // folder that is not there.
    fs::create_directories(folder);
    // The iterator yields a directory before what is in it, so the parent of each link exists by
    // the time the link is made.
    for (const auto& entry : fs::recursive_directory_iterator(FISHING_ASSET_DIR)) {
        fs::path relative = fs::relative(entry.path(), FISHING_ASSET_DIR);
        if (std::find(left.begin(), left.end(), relative.string()) != left.end()) continue;
        if (entry.is_directory()) {
            fs::create_directories(folder / relative);
        } else {
            // The link stores the path as given, so FISHING_ASSET_DIR has to be absolute for it to
            // resolve from the new folder.
            fs::create_symlink(entry.path(), folder / relative);
        }
    }
}

TEST(ProgramTest, MissingOrIncompleteAssetsAreOneClearErrorAtStart) {
    TempFolder temp;
    fs::create_directories(temp.file("empty"));
    linkAssetsExcept(temp.file("no-sheet"), {"main-3.webp"});
    linkAssetsExcept(temp.file("no-bear-no-font"), {"tibbet.atlas", "fonts/foo.ttf"});
    linkAssetsExcept(temp.file("no-arabic-font"), {"fonts/A_Nefel_Botan.ttf"});
    struct Case {
        std::string folder;
        std::string says;
    };
    const Case cases[] = {
        {temp.file("nowhere"), "no asset folder at " + temp.file("nowhere")},
        {temp.file("empty"), "is incomplete: no fish.csv, Localized_en, fonts/foo.ttf and 30 more"},
        {temp.file("no-sheet"), "is incomplete: no main-3.webp;"},
        {temp.file("no-bear-no-font"), "is incomplete: no fonts/foo.ttf, tibbet.atlas;"},
        {temp.file("no-arabic-font"), "is incomplete: no fonts/A_Nefel_Botan.ttf;"},
    };
    std::string script = temp.write("script", "wait 4\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        for (std::vector<std::string> mode :
             {std::vector<std::string>{"--script", script}, {"--demo", temp.file("demo")}}) {
            mode.insert(mode.end(), {"--assets", c.folder, "--data", temp.file("data")});
            ProcessResult result = runFishing(mode);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
            EXPECT_EQ(countLines(result.err), 1u) << result.err;
            EXPECT_FALSE(fs::exists(temp.file("data/store.sqlite")));
        }
    }
}

// Installed under the player's own prefix, as the README says, the program's files stay apart
// from the player's data: deleting the data (a reset) leaves the installation whole. A prefix
// inside the data folder is refused.
TEST(ProgramTest, AnInstalledProgramFindsItsAssetsApartFromThePlayersData) {
    TempFolder temp;
    const std::string home = temp.file("home"), prefix = home + "/.local";
    const std::vector<std::string> environment = {"HOME=" + home, "XDG_DATA_HOME"};
    ProcessResult install = runProgram(
        CMAKE_COMMAND, {"--install", FISHING_BINARY_DIR, "--prefix", prefix}, environment);
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    ASSERT_TRUE(fs::is_regular_file(prefix + "/bin/fishing"));
    EXPECT_TRUE(fs::is_regular_file(prefix + "/share/games/fishing/assets/main-0.webp"));
    EXPECT_FALSE(fs::exists(prefix + "/share/games/fishing/assets/.art.stamp"));

    // Started through a link in another folder, it still finds them, with the data deleted.
    fs::create_directories(temp.file("bin"));
    fs::create_symlink(prefix + "/bin/fishing", temp.file("bin/fishing"));
    fs::remove_all(home + "/.local/share/fishing");
    std::string dump = temp.file("tree.json");
    ProcessResult run = runProgram(
        temp.file("bin/fishing"),
        {"--headless", "--script", temp.write("script", "wait 3.2\ndump tree " + dump + "\n"),
         "--data", temp.file("data")},
        environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string tree = readWholeFile(dump);
    EXPECT_NE(tree.find("\"GameScene\""), std::string::npos) << "the game did not start";

    ProcessResult inside = runProgram(
        CMAKE_COMMAND,
        {"--install", FISHING_BINARY_DIR, "--prefix", home + "/.local/share/fishing"}, environment);
    EXPECT_NE(inside.exitCode, 0);
    EXPECT_NE((inside.out + inside.err).find("inside the player's data folder"), std::string::npos)
        << inside.out << inside.err;
    EXPECT_FALSE(fs::exists(home + "/.local/share/fishing/bin/fishing"));
}

TEST(ProgramTest, TheReadmesExampleScriptRunsAsWritten) {
    // One constant serves both the search in the README and the run, so the documented path and
    // the tested path cannot drift apart.
    const std::string example = "desktop/examples/first-cast.txt";
    EXPECT_NE(readWholeFile(FISHING_SOURCE_DIR "/README.md").find(example), std::string::npos);
    TempFolder temp;
    // Without --data the run makes its folder in TMPDIR, here the test's own. That fresh store is
    // why the number of plays printed is exactly 1.
    ProcessResult run = runFishing(
        {"--headless", "--script", FISHING_SOURCE_DIR "/" + example, "--out", temp.file("shots")},
        {}, {"TMPDIR=" + temp.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "saved_num_plays=1\n");
    for (const char* shot :
         {"first-cast-1-ready.png", "first-cast-2-hooked.png", "first-cast-3-landed.png"}) {
        EXPECT_TRUE(fs::is_regular_file(temp.file("shots") + "/" + shot)) << shot;
    }
}

}  // namespace
