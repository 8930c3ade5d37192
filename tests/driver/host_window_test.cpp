// A person at the window plays through a rewarded video: the host's small dialog asks, the
// person watches, the word prize is paid five times, and the recording replays it headless.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "FishingProcess.h"
#include "GameLoopSession.h"
#include "HostLines.h"
#include "VirtualDisplay.h"

namespace {

constexpr const char* kXdotool = "/usr/bin/xdotool";
constexpr int kWordHunt = 95, kCollectWithVideo = 32, kCoinBox = 92, kFirstPack = 601;

// A word found whole: its dialog offers 10000 coins, and five times that after a video.
const char* kStore =
    "store set saved_accept int 1\n"
    "store set saved_coins int 100\n"
    "store set saved_search_word string bear\n"
    "store set saved_found_word string bear\n"
    "store set saved_completed_word int 1\n";

// Where a node's middle is in a window showing the 640 × 1136 frame unscaled (y down).
struct Spot {
    int x = 0, y = 0;
};
Spot windowSpot(const rapidjson::Value& n) {
    const double x = n["worldPosition"]["x"].GetDouble() +
                     (0.5 - n["anchor"]["x"].GetDouble()) * n["size"]["width"].GetDouble();
    const double y = n["worldPosition"]["y"].GetDouble() +
                     (0.5 - n["anchor"]["y"].GetDouble()) * n["size"]["height"].GetDouble();
    return {static_cast<int>(x), static_cast<int>(1136 - y)};
}

// The word-hunt strip and the dialog's "COLLECT x5", found in a headless run of the same game.
void findTheButtons(const TempFolder& temp, Spot& strip, Spot& video) {
    const std::string script = temp.write(
        "layout", std::string(kStore) + "wait 3.2\ntap 320 600\nwait 0.5\nhost videoMsg 1\n" +
                      "dump tree " + temp.file("ready.json") + "\ntap 320 50\nwait 1\n" +
                      "dump tree " + temp.file("dialog.json") + "\n");
    ProcessResult run =
        runFishing({"--headless", "--script", script, "--data", temp.file("layout-data")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    rapidjson::Document ready = readDump(temp.file("ready.json"));
    rapidjson::Document dialog = readDump(temp.file("dialog.json"));
    const rapidjson::Value* stripNode = findTagged(ready["scene"], "MenuItem", kWordHunt);
    const rapidjson::Value* videoNode =
        findTagged(dialog["scene"], "GameButton", kCollectWithVideo);
    ASSERT_TRUE(stripNode && videoNode);
    ASSERT_TRUE((*videoNode)["visible"].GetBool());
    strip = windowSpot(*stripNode);
    video = windowSpot(*videoNode);
}

// Drives the window on a virtual X server as a person would.
class Person {
  public:
    explicit Person(const VirtualDisplay& display) : display_(display) {}

    // The window of that title, as xwininfo names it ("Window id: 0x600002 ..."); empty when
    // there is none.
    std::string window(const std::string& title) const {
        ProcessResult info =
            runProgram("/usr/bin/xwininfo", {"-display", display_.name(), "-name", title});
        const size_t at = info.out.find("Window id: ");
        if (info.exitCode != 0 || at == std::string::npos) return {};
        const size_t start = at + 11;
        return info.out.substr(start, info.out.find(' ', start) - start);
    }
    void click(const std::string& window, Spot at) const {
        xdotool({"mousemove", "--window", window, std::to_string(at.x), std::to_string(at.y),
                 "click", "1"});
    }
    // Return chooses a dialog's first button, Escape its last; typed for real once the dialog
    // has the focus, again while it has not taken it yet. True once the dialog is gone.
    bool press(const std::string& title, const char* key = "Return") const {
        const std::string dialog = window(title);
        for (int i = 0; i < 50 && !dialog.empty(); ++i) {
            if (i % 10 == 0) {
                xdotool({"windowfocus", "--sync", dialog});
                xdotool({"key", key});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (window(title).empty()) return true;
        }
        return false;
    }
    // Ends a program whose window this is, the hard way.
    void kill(const std::string& window) const {
        ProcessResult pid = xdotool({"getwindowpid", window});
        if (pid.exitCode == 0) ::kill(std::stoi(pid.out), SIGKILL);
    }

  private:
    ProcessResult xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), {"20", kXdotool});
        return runProgram("/usr/bin/timeout", args, {"DISPLAY=" + display_.name()});
    }
    const VirtualDisplay& display_;
};

std::string storedCoins(const TempFolder& temp, const std::string& data) {
    ProcessResult run = runFishing(
        {"--headless", "--script", temp.write("ask", "store get saved_coins\n"), "--data", data});
    return run.out;
}

void waitForCall(const std::string& calls, const std::string& call) {
    for (int i = 0; i < 300 && readWholeFile(calls).find(call) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST(HostWindow, APersonWatchesARewardedVideoInTheHostsDialog) {
    if (!VirtualDisplay::available() || access(kXdotool, X_OK) != 0)
        GTEST_SKIP() << "needs Xvfb and xdotool";
    TempFolder temp;
    Spot strip, video;
    ASSERT_NO_FATAL_FAILURE(findTheButtons(temp, strip, video));
    const std::string data = temp.file("data");
    ProcessResult prepared =
        runFishing({"--headless", "--script", temp.write("prepare", std::string(kStore) + "quit\n"),
                    "--data", data});
    ASSERT_EQ(prepared.exitCode, 0) << prepared.err;
    std::filesystem::copy(data, temp.file("replay-data"));

    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const std::string recording = temp.file("recording");
    // The window's libraries keep a session-bus connection to the end: no leak check there.
    FishingChild game({"--data", data, "--record", recording},
                      {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                       "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(display.showsWindow("Fishing"));
    const Person person(display);
    const std::string window = person.window("Fishing");
    // Once the fishing screen has asked for a video its intro plays, and a click skips it. The
    // strip opens the word's dialog, which offers the video loaded by then.
    waitForCall(data + "/host.jsonl", "requestOffers");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    person.click(window, {320, 536});
    std::this_thread::sleep_for(std::chrono::seconds(1));
    person.click(window, strip);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    person.click(window, video);
    const bool asked = display.showsWindow("Rewarded video");
    const bool watched = asked && person.press("Rewarded video");
    if (watched) {
        // The prize flies in and is stored as the counter ends.
        std::this_thread::sleep_for(std::chrono::seconds(4));
    } else {
        // A dialog nobody answers holds the game for good.
        person.kill(window);
    }
    game.terminate();
    std::string err;
    const int code = game.finish(err);
    ASSERT_TRUE(watched) << "the host's dialog: shown " << asked << "\n" << err;
    EXPECT_EQ(code, 0) << err;

    const std::vector<std::string> answers = answersIn(data + "/host.jsonl");
    EXPECT_NE(std::find(answers.begin(), answers.end(), "rewardedVideoCallBack 1"), answers.end());
    EXPECT_NE(storedCoins(temp, data).find("saved_coins=50100"), std::string::npos);
    // The replay hears the person's answer from the recording.
    const std::string replayed = readWholeFile(recording);
    EXPECT_NE(replayed.find("host rewardedVideoCallBack 1\n"), std::string::npos) << replayed;
    ProcessResult replay =
        runFishing({"--headless", "--script", recording, "--data", temp.file("replay-data")});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_NE(storedCoins(temp, temp.file("replay-data")).find("saved_coins=50100"),
              std::string::npos);
}

// The coin box at Ready and the shop's first pack, found in a headless run of the same start.
void findTheShop(const TempFolder& temp, Spot& coinBox, Spot& pack) {
    const std::string start = std::string(kStore) + "wait 3.2\ntap 320 600\nwait 0.5\n";
    ProcessResult ready =
        runFishing({"--headless", "--script",
                    temp.write("ready", start + "dump tree " + temp.file("ready.json") + "\n"),
                    "--data", temp.file("layout-ready")});
    ASSERT_EQ(ready.exitCode, 0) << ready.err;
    const rapidjson::Document readyTree = readDump(temp.file("ready.json"));
    const rapidjson::Value* box = findTagged(readyTree["scene"], "CrystalsBox", kCoinBox);
    ASSERT_NE(box, nullptr);
    coinBox = windowSpot(*box);
    ProcessResult shop = runFishing(
        {"--headless", "--script",
         temp.write("shop", start + "tap " + std::to_string(coinBox.x) + " " +
                                std::to_string(1136 - coinBox.y) + "\nwait 1.6\ndump tree " +
                                temp.file("shop.json") + "\n"),
         "--data", temp.file("layout-shop")});
    ASSERT_EQ(shop.exitCode, 0) << shop.err;
    const rapidjson::Document shopTree = readDump(temp.file("shop.json"));
    const rapidjson::Value* cell = findIn(shopTree["scene"], [](const rapidjson::Value& n) {
        return n["type"].GetString() == std::string("ScrollItem") &&
               n["itemId"].GetDouble() == kFirstPack;
    });
    ASSERT_NE(cell, nullptr);
    pack = windowSpot(*cell);
}

size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// The window of a prepared game with the shop's purchase dialog open over it.
class ShopDialogWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!VirtualDisplay::available() || access(kXdotool, X_OK) != 0)
            GTEST_SKIP() << "needs Xvfb and xdotool";
        ASSERT_NO_FATAL_FAILURE(findTheShop(temp_, coinBox_, pack_));
        ProcessResult prepared =
            runFishing({"--headless", "--script",
                        temp_.write("prepare", std::string(kStore) + "quit\n"), "--data", data()});
        ASSERT_EQ(prepared.exitCode, 0) << prepared.err;
        display_ = std::make_unique<VirtualDisplay>();
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
        game_ = std::make_unique<FishingChild>(
            std::vector<std::string>{"--data", data()},
            std::vector<std::string>{"DISPLAY=" + display_->name(), "SDL_VIDEODRIVER",
                                     "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_TRUE(game_->started());
        ASSERT_TRUE(display_->showsWindow("Fishing"));
        person_ = std::make_unique<Person>(*display_);
        window_ = person_->window("Fishing");
        waitForCall(calls(), "requestOffers");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        person_->click(window_, {320, 536});  // skips the intro
        std::this_thread::sleep_for(std::chrono::seconds(1));
        person_->click(window_, coinBox_);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        person_->click(window_, pack_);
        ASSERT_TRUE(display_->showsWindow("Purchase")) << "no purchase dialog";
    }

    std::string data() const { return temp_.file("data"); }
    std::string calls() const { return data() + "/host.jsonl"; }
    size_t purchasesAsked() const {
        return countOf(callsIn(calls()), "startPurchase \"com.zentavo.kvrfishing.c01b\"");
    }

    TempFolder temp_;
    Spot coinBox_, pack_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<FishingChild> game_;
    std::unique_ptr<Person> person_;
    std::string window_;
};

// A click on the game while the host's dialog is open went nowhere on a phone: the dialog covers
// the game. It must not be replayed once the dialog has closed.
TEST_F(ShopDialogWindow, ClicksMadeWhileTheDialogIsOpenAreNotReplayedAfterIt) {
    person_->click(window_, pack_);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(person_->press("Purchase", "Escape"));  // Fail
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const bool replayed = !person_->window("Purchase").empty();
    if (replayed) person_->press("Purchase", "Escape");
    EXPECT_FALSE(replayed) << "a second purchase dialog opened";
    game_->terminate();
    std::string err;
    EXPECT_EQ(game_->finish(err), 0) << err;
    EXPECT_EQ(purchasesAsked(), 1u);
    EXPECT_EQ(countOf(answersIn(calls()), "onFailureEnd \"com.zentavo.kvrfishing.c01b\""), 1u);
}

// The system asks the program to end while the dialog waits for an answer: it ends, whatever
// is open, as it does when the window closes.
TEST_F(ShopDialogWindow, SigtermEndsTheProgramWhileTheDialogIsOpen) {
    game_->terminate();
    const bool ended = game_->endsWithin(10);
    if (!ended) person_->kill(window_);
    std::string err;
    const int code = game_->finish(err);
    ASSERT_TRUE(ended) << "still running 10 s after SIGTERM\n" << err;
    EXPECT_EQ(code, 0) << err;
    EXPECT_TRUE(person_->window("Purchase").empty()) << "the dialog outlived the program";
    EXPECT_EQ(purchasesAsked(), 1u);
    // It left the frame loop as the close button does, which says so in its log.
    EXPECT_NE(readWholeFile(data() + "/fishing.log").find("> window: "), std::string::npos);
    // The store is whole and holds what the game had.
    ProcessResult stored =
        runFishing({"--headless", "--script", temp_.write("ask", "store get saved_accept\n"),
                    "--data", data()});
    EXPECT_EQ(stored.out, "saved_accept=1\n") << stored.err;
}

}  // namespace
