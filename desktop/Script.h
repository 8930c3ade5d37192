#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "desktop/Parse.h"
#include "engine/EventDispatcher.h"
#include "engine/Math.h"

// The driver's script language: one command a line, '#' starts a comment line.
namespace desktop::script {

constexpr int kFramesPerSecond = 60;

struct Wait {
    int64_t frames;
};
struct Tap {
    engine::Vec2 at;
};
struct Touch {
    engine::TouchPhase phase;
    engine::Vec2 at;
};
struct Drag {
    engine::Vec2 from, to;
    int64_t frames;
};
struct Back {};
struct AdvanceClock {
    double seconds;
};
struct StoreGet {
    std::string key;
};
using StoreValue = std::variant<int, float, bool, std::string>;
struct StoreSet {
    std::string key;
    StoreValue value;
};
struct DumpTree {
    std::string file;
};
struct Screenshot {
    std::string file;
};
struct Quit {};

// Set-up lines: they describe the device and the run, so they must come before the game
// starts (before the first other command). A recorded script begins with them.
struct Seed {
    uint64_t value;
};
struct Start {
    double time;
};
struct FrameSize {
    engine::Size pixels;
};
struct SafeArea {
    Insets insets;
};
struct Language {
    int number;
};

using Command =
    std::variant<Wait, Tap, Touch, Drag, Back, AdvanceClock, StoreGet, StoreSet, DumpTree,
                 Screenshot, Quit, Seed, Start, FrameSize, SafeArea, Language>;

bool isSetup(const Command& command);

// One parsed line: a command, nothing (blank or comment), or an error message.
struct Line {
    std::optional<Command> command;
    std::string error;
};
Line parseLine(std::string_view text);

// Whole frames of 1/60 s nearest to a duration.
int64_t framesFor(double seconds);

}  // namespace desktop::script
