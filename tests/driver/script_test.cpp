/*
 * Checks the script language in two halves: how a line of text becomes a command or an error
 * message, and what a command then does to its target. The first half feeds tables of lines to
 * parseLine and compares the messages word for word, with no game behind them. The second half
 * runs the parsed commands on a recording target, which logs the calls it gets as short strings,
 * so a test can compare their order as well as their values. The target answers lookups with fixed
 * values and can run out of frames, which is how misses and the end of the game are provoked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/Script.h"

using desktop::script::parseLine;

namespace {

// One script line and the complete message it must give; a change of wording in the parser has to
// be repeated here.
struct LineCase {
    const char* text;
    const char* error;  // empty: the line is a command
};

// Besides the message, this holds parseLine to its contract: a line yields either a command or an
// error, never both and never neither.
void expectLines(const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        desktop::script::Line line = parseLine(c.text);
        EXPECT_EQ(c.error, line.error);
        EXPECT_EQ(line.error.empty(), line.command.has_value());
    }
}

// Values the game cannot use: positions beyond float range reach the renderers as infinities,
// and times beyond the calendar make the clock's date conversion overflow.
TEST(ScriptLineTest, ValuesBeyondFloatsAndTheCalendarAreRefused) {
    // The accepted cases sit at or near the limits. 3e38 still fits a float, whose largest value
    // is about 3.4e38, while 1e39 does not. The clock limit is inclusive and covers both
    // directions, so -1e11 passes. The largest seed is 2^64 - 1; one more is refused rather than
    // wrapped to 0.
    expectLines({
        {"tap 1e39 0", "bad arguments, expected 'tap X Y|KEY=VALUE...'"},
        {"touch down 0 -1e39", "bad arguments, expected 'touch down|move|up X Y'"},
        {"drag 0 0 1e39 0 1", "bad arguments, expected 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"safe-area 1e39,0,0,0", "bad arguments, expected 'safe-area T,B,L,R'"},
        {"start 170001e300", "bad arguments, expected 'start TIME'"},
        {"start 253402300800", "bad arguments, expected 'start TIME'"},
        {"start 253402300799", ""},
        {"clock +1e300", "clock jumps are limited to 1e11 s"},
        {"clock -1e11", ""},
        {"tap 3e38 -3e38", ""},
        {"store set k float 1e39", "'1e39' is not a float"},
        {"seed 18446744073709551615", ""},
        {"seed 18446744073709551616", "bad arguments, expected 'seed N'"},
        {"seed -1", "bad arguments, expected 'seed N'"},
    });
}

// Two-word commands are found by both words; a line that has only the first is told every form
// it could have meant.
TEST(ScriptLineTest, CommandsOfTwoWordsAndTheirNeighbours) {
    expectLines({
        {"store get saved_coins", ""},
        {"store set saved_name string two  words ", ""},
        {"store set saved_name string", ""},
        {"store set k string \"open", "a quoted text is not closed"},
        {"store set k string \"a\" b", "a quoted text must be the whole value"},
        {"store set k int", "bad arguments, expected 'store set KEY int|float|bool|string VALUE'"},
        {"store frob k",
         "bad arguments, expected 'store get KEY' or 'store set KEY int|float|bool|string VALUE'"},
        {"store",
         "bad arguments, expected 'store get KEY' or 'store set KEY int|float|bool|string "
         "VALUE'"},
        {"dump", "bad arguments, expected 'dump tree FILE'"},
        {"dump tree a file with spaces.json", ""},
        {"back now", "bad arguments, expected 'back'"},
        {"wait 3600.01", "a script waits at most 3600 s; 'clock +SECONDS' skips long absences"},
        {"size 4096x4096", ""},
        {"size 4097x100", "bad arguments, expected 'size WxH'"},
        {"store set k int 12345678901234567890123456789012345678901234567890",
         "'12345678901234567890123456789012...' is not an int"},
        {"tapp\x01\xff 1 2",
         "unknown command 'tapp?"
         "?'"},
        {"storeget k", "unknown command 'storeget'"},
        {"host auto on", ""},
        {"host auto maybe", "bad arguments, expected 'host auto on|off'"},
        {"host onSuccessEnd \"an id\"", ""},
        {"host automatic on",
         "unknown host callback 'automatic'; known: InappCallback, "
         "interstitialMsg, videoMsg, rewardedVideoCallBack, "
         "closeInterstitialCallBack, rateCallback, onProductRequestSuccessEnd, "
         "onProductRequestFailedEnd, onSuccessEnd, onFailureEnd, onCanceledEnd"},
    });
}

// A tap goes to coordinates or to what KEY=VALUE words find; "wait until" waits for them within
// a limit of its own.
TEST(ScriptLineTest, SelectorsAndTheirLimits) {
    // Quotes let a selector's text hold spaces and still be followed by another KEY=VALUE. The
    // optional seconds of "wait until" come last, so a number in front is refused, and they share
    // the 3600 s ceiling of a plain wait.
    expectLines({
        {"tap type=CrystalsBox", ""},
        {"tap text=\"COLLECT x5\" tag=32", ""},
        {"tap text=\"COLLECT", "a quoted text is not closed"},
        {"tap tag=", "'tag=' is no KEY=VALUE"},
        {"tap 10", "bad arguments, expected 'tap X Y|KEY=VALUE...'"},
        {"wait until state=1", ""},
        {"wait until type=CollectAlert 12.5", ""},
        {"wait until state=1 4000",
         "a script waits at most 3600 s; 'clock +SECONDS' skips long absences"},
        {"wait until", "bad arguments, expected 'wait until KEY=VALUE... [SECONDS]'"},
        {"wait until 5 state=1", "bad arguments, expected 'wait until KEY=VALUE... [SECONDS]'"},
    });
}

// A game that writes down what the commands did to it.
class RecordingTarget : public desktop::script::Target {
  public:
    // The log the tests compare, in call order. Reading a setting or a stored value, dumping the
    // tree and taking a screenshot leave no entry.
    std::vector<std::string> events;
    desktop::Options options;
    // This budget is shared by all commands run on the same target and is not refilled between
    // them. It also bounds a wait that would otherwise go on.
    int framesLeft = 1000;

    desktop::Options& settings() override { return options; }
    // A refused frame is not logged, so the count of "frame" entries is the count of frames that
    // really ran.
    bool frame() override {
        if (framesLeft == 0) return false;
        --framesLeft;
        events.push_back("frame");
        return true;
    }
    void touch(engine::TouchPhase phase, engine::Vec2 at) override {
        // The phase's numeric value is the index here, so the words must stay in the order of the
        // enum.
        const char* names[] = {"down", "move", "up", "cancel"};
        events.push_back(std::string(names[static_cast<int>(phase)]) + " " + number(at.x) + " " +
                         number(at.y));
    }
    void back() override { events.push_back("back"); }
    std::optional<engine::Vec2> locate(const desktop::NodeSelector& selector) override {
        events.push_back("locate " + selector.text());
        // Only tag=7 is ever in sight, at (70, 7). Each other selector comes back empty, which the
        // tests of failed taps and waits rely on.
        if (selector.text() == "tag=7") return engine::Vec2(70, 7);
        return {};
    }
    void advanceClock(double seconds) override { events.push_back("clock " + number(seconds)); }
    std::optional<std::string> storeValue(const std::string& key) override {
        if (key == "saved_coins") return "12";
        return {};
    }
    void storeSet(const desktop::script::StoreSet& set) override {
        // Logs which alternative of the variant the value holds, not the value itself: "bool true"
        // gives index 2. Reordering the variant's types would change the expected text.
        events.push_back("set " + set.key + " " + std::to_string(set.value.index()));
    }
    void reply(std::string_view line) override { events.push_back("reply " + std::string(line)); }
    bool dumpTree(const std::string& file, std::string& error) override {
        // Dumping fails every time, so a test can follow this message into the command's outcome.
        error = "cannot write " + file;
        return false;
    }
    desktop::script::Shot screenshot(const std::string&) override {
        return desktop::script::Shot::NotAvailable;
    }
    void hostAnswer(const desktop::HostAnswer& answer) override {
        events.push_back("host " + desktop::hostAnswerText(answer));
    }
    void hostAutomatic(bool on) override { events.push_back(on ? "auto on" : "auto off"); }
    bool autoplay(int casts, const std::string& file, std::string&,
                  std::optional<BuyPolicy> policy) override {
        events.push_back("autoplay " + (policy ? std::string(policyName(*policy)) + " " : "") +
                         std::to_string(casts) + " " + file);
        return true;
    }

  private:
    // Gives numbers the short form used in the expected events. std::to_string writes six
    // decimals, so 1.5 goes from "1.500000" to "1.5", and 20 from "20.000000" to "20." and then
    // "20". The decimal point stops the trimming, which keeps the zero of 20.
    static std::string number(double v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
};

// Clears the log first, so the result holds this command's events alone, while the options and the
// frames left carry over. The command's outcome is dropped; tests that need it call the command
// directly. A line that does not parse fails the test and gives an empty list.
std::vector<std::string> run(RecordingTarget& target, const char* text) {
    target.events.clear();
    desktop::script::Line line = parseLine(text);
    EXPECT_TRUE(line.command) << text << ": " << line.error;
    if (line.command) line.command->run(target);
    return target.events;
}

using Events = std::vector<std::string>;

// The expected counts fit frames of 1/60 s: 0.05 s is 3 frames, and 0.067 s is about 4.02, so the
// drag makes 4 steps of (10, -5).
TEST(ScriptCommandTest, InputCommandsFeedTouchesBetweenFrames) {
    RecordingTarget game;
    // The frame between down and up matters: without it the game would get both before it had run
    // with the finger down.
    EXPECT_EQ(run(game, "tap 10 20"), (Events{"down 10 20", "frame", "up 10 20"}));
    EXPECT_EQ(run(game, "touch move 1.5 -2"), (Events{"move 1.5 -2"}));
    // A drag moves a part of the way after each frame and ends where it was going.
    EXPECT_EQ(run(game, "drag 0 0 40 -20 0.067"),
              (Events{"down 0 0", "frame", "move 10 -5", "frame", "move 20 -10", "frame",
                      "move 30 -15", "frame", "move 40 -20", "up 40 -20"}));
    // Even a drag of no time lasts one frame.
    EXPECT_EQ(run(game, "drag 0 0 5 5 0"), (Events{"down 0 0", "frame", "move 5 5", "up 5 5"}));
    EXPECT_EQ(run(game, "back"), (Events{"back"}));
    EXPECT_EQ(run(game, "host videoMsg 1"), (Events{"host videoMsg 1"}));
    EXPECT_EQ(run(game, "host auto off"), (Events{"auto off"}));
    EXPECT_EQ(run(game, "clock -90.5"), (Events{"clock -90.5"}));
    EXPECT_EQ(run(game, "wait 0.05").size(), 3u);
    EXPECT_EQ(run(game, "tap tag=7"), (Events{"locate tag=7", "down 70 7", "frame", "up 70 7"}));
    // The search comes before the first frame, so a wait for something already in sight costs no
    // time.
    EXPECT_EQ(run(game, "wait until tag=7"), (Events{"locate tag=7"}));
}

TEST(ScriptCommandTest, FramesStopWhenTheGameEnds) {
    RecordingTarget game;
    game.framesLeft = 2;
    // Ten seconds would be far more than two frames; the wait gives up at the first refused frame.
    EXPECT_EQ(run(game, "wait 10"), (Events{"frame", "frame"}));
    // A drag cut short still lets go of the screen.
    game.framesLeft = 1;
    // The release lands on the drag's destination, 40, and not on 10, the last point it had moved
    // to.
    EXPECT_EQ(run(game, "drag 0 0 40 0 0.067"),
              (Events{"down 0 0", "frame", "move 10 0", "up 40 0"}));
}

TEST(ScriptCommandTest, RepliesAndFailuresOfLookingCommands) {
    RecordingTarget game;
    EXPECT_EQ(run(game, "store get saved_coins"), (Events{"reply saved_coins=12"}));
    EXPECT_EQ(run(game, "store get saved_none"), (Events{"reply saved_none unset"}));
    EXPECT_EQ(run(game, "store set k bool true"), (Events{"set k 2"}));
    EXPECT_EQ(run(game, "screenshot a.png"), (Events{"reply screenshot: not available"}));
    EXPECT_EQ(run(game, "autoplay 3 casts.tsv"), (Events{"autoplay 3 casts.tsv"}));
    EXPECT_EQ(run(game, "autoplay buying length-first 3 casts.tsv"),
              (Events{"autoplay length-first 3 casts.tsv"}));

    // Called directly because run() would drop the outcome. It does not clear the log either,
    // hence the clearing by hand before the frames are counted below.
    desktop::script::Outcome missing = parseLine("tap text=\"COLLECT x5\"").command->run(game);
    EXPECT_EQ(missing.error, "nothing in sight has text=\"COLLECT x5\"");
    game.events.clear();
    desktop::script::Outcome late = parseLine("wait until tag=8 0.05").command->run(game);
    EXPECT_EQ(late.error, "waited 0.05 s, and nothing came in sight that has tag=8");
    // The target never comes into sight, so the wait uses up its whole limit of 0.05 s, 3 frames,
    // before it reports.
    EXPECT_EQ(std::count(game.events.begin(), game.events.end(), "frame"), 3);

    desktop::script::Outcome dump = parseLine("dump tree out.json").command->run(game);
    EXPECT_TRUE(dump.stop);
    EXPECT_EQ(dump.code, desktop::script::kExitFailed);
    EXPECT_EQ(dump.error, "cannot write out.json");
    desktop::script::Outcome quit = parseLine("quit").command->run(game);
    // A stop alone does not mean failure: the failed dump and quit both stop the script, and only
    // the exit code tells them apart.
    EXPECT_TRUE(quit.stop);
    EXPECT_EQ(quit.code, desktop::script::kExitOk);
}

TEST(ScriptCommandTest, SetupLinesChangeTheOptionsOnly) {
    RecordingTarget game;
    for (const char* line :
         {"seed 9", "start 1700000000", "size 320x480", "safe-area 1,2,3,4", "lang 7"}) {
        desktop::script::Line parsed = parseLine(line);
        // This has to end the test on failure, since the lines below dereference the command.
        ASSERT_TRUE(parsed.command) << line;
        EXPECT_TRUE(parsed.command->isSetup()) << line;
        parsed.command->run(game);
    }
    // An empty log shows that the setup lines ran no frame and sent no input; their effect is
    // found in the options alone.
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(game.options.seed, 9u);
    EXPECT_EQ(game.options.start, 1700000000.0);
    EXPECT_EQ(game.options.frameSize.height, 480);
    // The four numbers are read in the order top, bottom, left, right.
    EXPECT_EQ(game.options.safeArea, (desktop::Insets{1, 2, 3, 4}));
    EXPECT_EQ(game.options.language, 7);
    EXPECT_FALSE(parseLine("wait 1").command->isSetup());
}

}  // namespace
