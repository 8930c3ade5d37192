#pragma once
#include <string_view>
#include <variant>

#include "desktop/Script.h"
#include "engine/Clock.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

namespace script {

using namespace desktop::script;
using desktop::Insets;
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
        check(++frames_ <= 24 * 3600 * kFramesPerSecond, "a command runs at most a day");
        return true;
    }
    void touch(engine::TouchPhase, engine::Vec2 at) override {
        check(finite(at), "touches are finite");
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

  private:
    engine::Clock& clock_;
    Options options_;
    int64_t frames_ = 0;
};

}  // namespace script

// A driver script: each line a command, nothing, or an error; time lines move a virtual clock
// the game can still read.
inline void driverScript(std::string_view input) {
    engine::Clock clock;
    clock.useVirtual(0);
    script::CheckingTarget target(clock);
    while (!input.empty()) {
        size_t end = input.find('\n');
        std::string_view text = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        desktop::script::Line line = desktop::script::parseLine(text);
        check(!line.command || line.error.empty(), "a line is a command or an error, not both");
        if (!line.command) continue;
        target.beginCommand();
        line.command->run(target);
        if (line.command->isSetup()) target.checkSettings();
        // The game reads the calendar from whatever the script set the clock to.
        clock.localSecondsSince2000();
    }
}

}  // namespace fuzz
