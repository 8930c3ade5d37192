#pragma once
#include <string_view>
#include <variant>

#include <sstream>

#include "desktop/Script.h"
#include "desktop/ScriptReader.h"
#include "engine/Clock.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

namespace script {

using namespace desktop::script;
using desktop::Insets;
using desktop::NodeSelector;
using desktop::Options;

// Runs each command against a game that only checks what reaches it.
class CheckingTarget : public Target {
  public:
    explicit CheckingTarget(engine::Clock& clock) : clock_(clock) {}

    // Before each command: its frames are counted afresh.
    void beginCommand() { frames_ = 0; }
    // After a set-up line: the display and the clock it describes are usable.
    void checkSettings() {
        check(finite(options_.frameSize) && options_.frameSize.width >= 1 &&
                  options_.frameSize.height >= 1,
              "frame sizes are positive");
        const Insets& i = options_.safeArea;
        check(finite(i.top) && finite(i.bottom) && finite(i.left) && finite(i.right),
              "insets are finite");
        if (options_.start) clock_.useVirtual(*options_.start);
    }

    Options& settings() override { return options_; }
    bool frame() override {
        check(++frames_ <= framesFor(kMaxScriptSeconds), "a command runs at most an hour");
        check(++allFrames_ <= framesFor(kMaxScriptSeconds) + 1, "a script runs at most an hour");
        return true;
    }
    void touch(engine::TouchPhase, engine::Vec2 at) override {
        check(finite(at), "touches are finite");
    }
    // Nothing is ever in sight: a "wait until" waits its whole limit.
    std::optional<engine::Vec2> locate(const NodeSelector& selector) override {
        check(!selector.terms.empty(), "a selector has terms");
        return {};
    }
    void back() override {}
    void advanceClock(double seconds) override { clock_.advance(seconds); }
    std::optional<std::string> storeValue(const std::string&) override { return {}; }
    void storeSet(const StoreSet& set) override {
        if (const float* f = std::get_if<float>(&set.value)) check(finite(*f), "floats are finite");
    }
    void reply(std::string_view) override {}
    bool dumpTree(const std::string& file, std::string&) override {
        check(!file.empty(), "dumps name a file");
        return true;
    }
    Shot screenshot(const std::string& file) override {
        check(!file.empty(), "screenshots name a file");
        return Shot::Written;
    }
    void hostAnswer(const desktop::HostAnswer& answer) override {
        check(answer.callback && answer.values.size() == answer.callback->arguments.size(),
              "a host answer has a callback and one value per argument");
    }
    void hostAutomatic(bool) override {}
    bool autoplay(int casts, const std::string& file, std::string&,
                  std::optional<BuyPolicy>) override {
        check(casts > 0 && !file.empty(), "autoplay plays some casts into a file");
        return true;
    }

  private:
    engine::Clock& clock_;
    Options options_;
    int64_t frames_ = 0;
    int64_t allFrames_ = 0;  // a tap's frame is no wait: one more than the waits may come
};

}  // namespace script

// A driver script read as the driver reads it: each line a command, nothing, or the error that
// ends the script; time lines move a virtual clock the game can still read.
inline void driverScript(std::string_view input) {
    engine::Clock clock;
    clock.useVirtual(0);
    script::CheckingTarget target(clock);
    std::istringstream lines{std::string(input)};
    desktop::script::ScriptReader reader(lines);
    for (desktop::script::Command command; reader.next(command);) {
        target.beginCommand();
        command.run(target);
        if (command.isSetup()) target.checkSettings();
        // The game reads the calendar from whatever the script set the clock to.
        clock.localSecondsSince2000();
    }
    // The longest fixed text is the list of the host's callbacks; what a line brings is cut.
    check(reader.error().size() < 320, "an error reads in one short line");
}

}  // namespace fuzz
