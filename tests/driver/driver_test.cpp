/*
 * Runs the fishing program on small scripts and checks what it leaves behind: exit code, output,
 * JSON dumps of the scene, stored values and PNG pictures. Script commands take effect in order,
 * so a test dumps the tree before and after a command and compares the two documents. Exit code 0
 * means the run succeeded, 1 that a command failed while running, and 2 that the script or the
 * options were refused beforehand. Tests that read dumps or pictures assert exit code 0 first.
 * Runs of one test share a data folder unless the test makes another, which is how persistence and
 * replay are told apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FishingProcess.h"
#include "Picture.h"

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees the files or stored values
// of another. Several run() calls inside one test do share the data folder.
class DriverTest : public ::testing::Test {
  protected:
    // Runs a script headless with the test's own data folder.
    ProcessResult run(const std::string& script, std::vector<std::string> extra = {}) {
        // The script is written under the name "script", which the error tests rely on when they
        // look for "script:3:". A second run() in the same test writes to that name again.
        std::vector<std::string> args = {"--test-scene", "--headless",
                                         "--script",     temp_.write("script", script),
                                         "--data",       temp_.file("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        return runFishing(args);
    }
    std::string file(const std::string& name) const { return temp_.file(name); }

    TempFolder temp_;
};

// GetDouble also converts JSON integers, so a member may be written as 640 or 640.0. RapidJSON
// asserts on a missing member or a value that is not a number, so callers check the document
// first.
double number(const rapidjson::Value& object, const char* member) {
    return object[member].GetDouble();
}

TEST_F(DriverTest, DumpShowsTheTestSceneInDrawingOrderAndItsActionsRun) {
    std::string early = file("early.json"), late = file("late.json");
    ProcessResult result = run("dump tree " + early + "\nwait 0.5\ndump tree " + late + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;

    rapidjson::Document first = readDump(early), second = readDump(late);
    // Indexing a value that is not an object trips a RapidJSON assertion, so an unreadable dump
    // has to end the test here.
    ASSERT_TRUE(first.IsObject() && second.IsObject());
    const rapidjson::Value& scene = first["scene"];
    EXPECT_STREQ(scene["type"].GetString(), "TestScene");
    std::vector<std::string> names;
    for (const auto& child : scene["children"].GetArray())
        names.push_back(child["name"].GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"sky", "water", "bobber", "marker"}));

    // The node points into the document "first", which must outlive it.
    const rapidjson::Value* water = findNode(scene, "water");
    ASSERT_NE(water, nullptr);
    EXPECT_STREQ((*water)["type"].GetString(), "LayerColor");
    // The std::string on one side makes this compare the text; two plain char pointers would be
    // compared by address.
    EXPECT_EQ((*water)["color"].GetString(), std::string("30,90,160"));
    EXPECT_EQ((*water)["opacity"].GetInt(), 255);
    EXPECT_TRUE((*water)["visible"].GetBool());
    EXPECT_EQ(number((*water)["size"], "width"), 640);

    // Half a second is 30 frames of virtual time, and the bobber's move has run that long.
    EXPECT_EQ(second["frame"].GetInt() - first["frame"].GetInt(), 30);
    EXPECT_NEAR(number(second, "clock") - number(first, "clock"), 0.5, 1e-4);
    const rapidjson::Value* bobberBefore = findNode(first["scene"], "bobber");
    const rapidjson::Value* bobberAfter = findNode(second["scene"], "bobber");
    ASSERT_TRUE(bobberBefore && bobberAfter);
    // The bobber is expected to rise 15 units in the half second between the dumps.
    EXPECT_NEAR(number((*bobberAfter)["position"], "y") - number((*bobberBefore)["position"], "y"),
                15, 0.01);
}

TEST_F(DriverTest, TapMovesTheMarkerToTheTouchedSpot) {
    std::string before = file("before.json"), after = file("after.json");
    ProcessResult result = run("dump tree " + before + "\ntap 100 200\ndump tree " + after + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    rapidjson::Document first = readDump(before), second = readDump(after);
    ASSERT_TRUE(first.IsObject() && second.IsObject());
    EXPECT_EQ(number(first["scene"], "taps"), 0);
    EXPECT_EQ(number(second["scene"], "taps"), 1);
    // The 64-unit marker is centred on the tap: design units, origin bottom-left.
    const rapidjson::Value& marker = *findNode(second["scene"], "marker");
    // 100 - 64 / 2 = 68, and likewise 200 - 32 = 168 for y: the position is the marker's lower
    // left corner, not its centre.
    EXPECT_EQ(number(marker["position"], "x"), 68);
    EXPECT_EQ(number(marker["position"], "y"), 168);
    // Equal to the local y, so the marker's parents add no vertical offset.
    EXPECT_EQ(number(marker["worldPosition"], "y"), 168);
    EXPECT_NE(std::string(marker["color"].GetString()),
              findNode(first["scene"], "marker")->operator[]("color").GetString());
}

TEST_F(DriverTest, StoreValuesRoundTripAndSurviveTheNextRun) {
    struct Case {
        const char* type;
        const char* value;
        const char* reply;
    };
    const Case cases[] = {{"int", "-42", "k_int=-42"},
                          {"float", "0.1", "k_float=0.1"},
                          {"bool", "true", "k_bool=true"},
                          {"string", "two words", "k_string=two words"}};
    // The three texts grow together, one line per case, so the replies come in the order of the
    // get lines. The first case adds "store set k_int int -42", "store get k_int" and "k_int=-42".
    std::string set, get, expected;
    for (const Case& c : cases) {
        set += std::string("store set k_") + c.type + " " + c.type + " " + c.value + "\n";
        get += std::string("store get k_") + c.type + "\n";
        expected += std::string(c.reply) + "\n";
    }
    // A key that was never set answers with "unset" and does not fail the run.
    get += "store get k_never\n";
    expected += "k_never unset\n";

    // The exact match on the output also shows that store set prints nothing.
    ProcessResult first = run(set + get);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, expected);
    // Only the get lines this time, on the same data folder: the values must have been saved by
    // the first run.
    ProcessResult second = run(get);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, expected);
}

TEST_F(DriverTest, ClockJumpMovesTheWallClockWithoutFrames) {
    std::string before = file("before.json"), after = file("after.json");
    ProcessResult result = run("dump tree " + before + "\nclock +3600\ndump tree " + after + "\n",
                               {"--start", "1700000000"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    rapidjson::Document first = readDump(before), second = readDump(after);
    ASSERT_TRUE(first.IsObject() && second.IsObject());
    // The clock still holds the --start value at the first dump, so no time passes before the
    // script's first line.
    EXPECT_EQ(number(first, "clock"), 1700000000);
    EXPECT_EQ(number(second, "clock"), 1700003600);
    // Only the difference is checked, which keeps the test independent of the machine's local
    // time.
    EXPECT_EQ(
        second["localSecondsSince2000"].GetInt64() - first["localSecondsSince2000"].GetInt64(),
        3600);
    EXPECT_EQ(second["frame"].GetInt(), first["frame"].GetInt());
}

TEST_F(DriverTest, BadLineNamesItsLineAndStopsBeforeAnythingRuns) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The bad line is always the third, after a comment and a dump, so the expected number shows
    // that comment lines count. The dump before it is also what makes "seed 5" come too late.
    const Case cases[] = {
        {"tapp 1 2", "script:3: unknown command 'tapp'"},
        {"tap 1", "script:3: bad arguments, expected 'tap X Y|KEY=VALUE...'"},
        {"tap 1 two", "script:3: bad arguments, expected 'tap X Y|KEY=VALUE...'"},
        {"wait -1", "script:3: bad arguments, expected 'wait SECONDS'"},
        {"touch sideways 1 2", "script:3: bad arguments, expected 'touch down|move|up X Y'"},
        {"clock 60", "script:3: bad arguments, expected 'clock +SECONDS'"},
        {"store set k int 1.5", "script:3: '1.5' is not an int"},
        {"store set k colour red", "script:3: unknown store type 'colour'"},
        {"dump tree", "script:3: bad arguments, expected 'dump tree FILE'"},
        {"seed 5", "script:3: 'seed' must come before the first other command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string dump = file("never.json");
        ProcessResult result = run("# a comment\ndump tree " + dump + "\n" + c.line + "\nquit\n");
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dump));
    }
}

TEST_F(DriverTest, CommandFailingAtRunTimeNamesItsLineAndStopsTheRun) {
    std::string after = file("after.json");
    // Nothing creates the folder "missing/folder", so the script parses but its second line fails
    // on writing. The third line would succeed if the run went on.
    ProcessResult result = run("wait 0.1\ndump tree " + file("missing/folder/tree.json") +
                               "\ndump tree " + after + "\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("script:2: cannot write"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(after));
}

TEST_F(DriverTest, BadOptionsAreRefusedWithUsageExitCode) {
    // These go straight to runFishing, because run() would add a scene, a script and a data
    // folder. Each list is the complete command line, so "--headless" is refused here when given
    // alone.
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "640"}, {"--safe-area", "1,2,3"}, {"--seed", "-1"}, {"--lang"},
        {"--headless"},    {"--frobnicate"},         {"--out", "/tmp"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        ProcessResult result = runFishing(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("fishing: "), std::string::npos);
    }
}

TEST_F(DriverTest, DisplaySettingsReachTheDirector) {
    std::string dump = file("display.json");
    ProcessResult result =
        run("size 1280x1920\nsafe-area 80,40,0,0\nlang 7\ndump tree " + dump + "\n",
            {"--size", "320x480", "--lang", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    rapidjson::Document tree = readDump(dump);
    ASSERT_TRUE(tree.IsObject());
    // The script's set-up wins over the command line; 640 design units fill the width.
    EXPECT_EQ(number(tree["frameSize"], "width"), 1280);
    EXPECT_EQ(number(tree["winSize"], "width"), 640);
    // 1280 pixels over 640 units is a scale of 2, so the height is 1920 / 2 = 960.
    EXPECT_EQ(number(tree["winSize"], "height"), 960);
    // Insets are device pixels: at two pixels a unit, 40 below and 80 above.
    EXPECT_EQ(number(tree["safeArea"], "y"), 20);
    // The script's "80,40,0,0" starts with top and bottom: 40 / 2 = 20 is the lower edge, 80 / 2 =
    // 40 comes off the top, and 900 units remain.
    EXPECT_EQ(number(tree["safeArea"], "height"), 960 - 20 - 40);
    EXPECT_EQ(tree["language"].GetInt(), 7);
    EXPECT_STREQ(tree["languageCode"].GetString(), "ru");
}

TEST_F(DriverTest, RecordingReplaysToTheSameFinalState) {
    std::string recording = file("recording"), original = file("original.json");
    ProcessResult first =
        run("wait 0.25\ntap 100 200\ndrag 50 60 400 700 0.3\nback\nclock +90.5\n"
            "store set saved_coins int 7\ntap 500 900\nwait 1.5\ndump tree " +
                original + "\n",
            {"--seed", "7", "--start", "1700000000", "--size", "750x1334", "--record", recording});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    // A fresh data folder and other command-line settings: the recording brings its own.
    TempFolder other;
    std::string replayed = other.file("replayed.json");
    // The added dump line needs the recording to end with a newline and without a command that
    // ends the run.
    std::string script =
        other.write("replay", readWholeFile(recording) + "dump tree " + replayed + "\n");
    ProcessResult second = runFishing({"--test-scene", "--headless", "--script", script, "--data",
                                       other.file("data"), "--seed", "99", "--size", "640x1136"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    std::string expected = readWholeFile(original);
    // Two empty texts would compare equal, so an empty dump must fail here and not pass below.
    ASSERT_FALSE(expected.empty());
    // The whole text is compared, clock and frame number included. The replay gets no --start, so
    // the start time has to come from the recording too.
    EXPECT_EQ(readWholeFile(replayed), expected);

    // The replay got the store write too.
    ProcessResult store =
        runFishing({"--test-scene", "--headless", "--script",
                    other.write("get", "store get saved_coins\n"), "--data", other.file("data")});
    EXPECT_EQ(store.out, "saved_coins=7\n");
}

TEST_F(DriverTest, DifferentSeedsGiveDifferentRuns) {
    std::string a = file("a.json"), b = file("b.json");
    ASSERT_EQ(run("tap 10 10\ndump tree " + a + "\n", {"--seed", "1"}).exitCode, 0);
    ASSERT_EQ(run("tap 10 10\ndump tree " + b + "\n", {"--seed", "2"}).exitCode, 0);
    // Script and data folder are the same in both runs; a single differing field in the dumps is
    // enough.
    EXPECT_NE(readWholeFile(a), readWholeFile(b));
}

TEST_F(DriverTest, StandardInputScriptAnswersAsItRuns) {
    // The second argument of runFishing names the file fed to standard input, which "--script -"
    // reads as the script.
    std::string input = temp_.write("input", "store set saved_x string hi\nstore get saved_x\n");
    ProcessResult result =
        runFishing({"--test-scene", "--headless", "--script", "-", "--data", file("data")}, input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "saved_x=hi\n");
}

// A string value in double quotes reads as a host argument's text does ("" is empty), the rest
// of the line stands as it is, and a recording writes each back so that it replays the same.
TEST_F(DriverTest, StoreSetOfAStringTakesQuotedTextsAndReplaysThem) {
    struct Case {
        const char* written;
        const char* stored;
    };
    const Case cases[] = {
        {"\"\"", ""},
        {"\" padded \\\"quote\\\" \"", " padded \"quote\" "},
        {"two  words", "two  words"},
        {"a\"b", "a\"b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string recording = file("recording");
        ProcessResult set =
            run(std::string("store set saved_x string ") + c.written + "\nstore get saved_x\n",
                {"--record", recording});
        ASSERT_EQ(set.exitCode, 0) << set.err;
        // The cases share the fixture's data folder, so each set replaces the value of the case
        // before.
        EXPECT_EQ(set.out, std::string("saved_x=") + c.stored + "\n");

        TempFolder other;
        ProcessResult replay =
            runFishing({"--test-scene", "--headless", "--script",
                        other.write("replay", readWholeFile(recording) + "store get saved_x\n"),
                        "--data", other.file("data")});
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        // The fresh folder leaves the recording as the only source of the value. One line of
        // output also means that the recording holds no store get, which would have answered as
        // well.
        EXPECT_EQ(replay.out, std::string("saved_x=") + c.stored + "\n");
    }
}

TEST_F(DriverTest, ScreenshotWritesThePicture) {
    std::string shot = file("shot.png");
    ProcessResult result = run("tap 100 200\nscreenshot " + shot + "\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Without a drawing device the command reports this and the run still exits with 0, so the
    // check has to read the output.
    if (result.out.find("screenshot: not available") != std::string::npos) {
        GTEST_SKIP() << "no drawing device in this build";
    }
    std::string error;
    Picture image = Picture::load(shot, error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 1136);
    // Picture rows count from the top while the script's y counts from the bottom: y 100 in a
    // picture 1136 high is row 1035.
    auto pixel = [&image](int x, int yFromBottom) {
        return image.at(x, image.height - 1 - yFromBottom);
    };
    EXPECT_EQ(pixel(10, 1100), 0x96cdebu);  // sky
    // The same colour as the "30,90,160" of the water node in the dump, packed as red, green,
    // blue.
    EXPECT_EQ(pixel(600, 100), 0x1e5aa0u);  // water
    // The marker sits on the tap, in its new colour (neither water nor sky).
    EXPECT_NE(pixel(100, 200), 0x1e5aa0u);
    // The marker covers 68 to 132 across and 168 to 232 up, so (70, 170) lies just inside its
    // corner and must match the centre.
    EXPECT_EQ(pixel(100, 200), pixel(70, 170));
}

TEST_F(DriverTest, DemoWritesScreenshotsAndSaysWhere) {
    std::string dir = file("demo");
    ProcessResult result = runFishing({"--test-scene", "--demo", dir, "--data", file("data")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Checked before the skip, so the folder must be named even when no pictures can be drawn.
    EXPECT_NE(result.out.find("demo: screenshots in " + dir), std::string::npos) << result.out;
    if (result.out.find("not available") != std::string::npos) GTEST_SKIP();
    for (const char* name : {"demo-1.png", "demo-2.png", "demo-3.png", "demo-4.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
    }
}

}  // namespace
