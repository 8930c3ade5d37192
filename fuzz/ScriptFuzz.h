#pragma once
#include <string_view>
#include <type_traits>
#include <variant>

#include "desktop/Script.h"
#include "engine/Clock.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

namespace script {

using namespace desktop::script;

inline void checkCommand(const Command& command, engine::Clock& clock) {
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, Wait>) {
                check(c.frames >= 0 && c.frames <= 24 * 3600 * kFramesPerSecond,
                      "waits are bounded");
            } else if constexpr (std::is_same_v<T, Tap>) {
                check(finite(c.at), "taps are finite");
            } else if constexpr (std::is_same_v<T, Touch>) {
                check(finite(c.at), "touches are finite");
            } else if constexpr (std::is_same_v<T, Drag>) {
                check(finite(c.from) && finite(c.to), "drags are finite");
                check(c.frames >= 1 && c.frames <= 24 * 3600 * kFramesPerSecond,
                      "drags last from one frame to a day");
            } else if constexpr (std::is_same_v<T, AdvanceClock>) {
                clock.advance(c.seconds);
            } else if constexpr (std::is_same_v<T, Start>) {
                clock.useVirtual(c.time);
            } else if constexpr (std::is_same_v<T, FrameSize>) {
                check(c.pixels.width >= 1 && c.pixels.height >= 1, "frame sizes are positive");
            } else if constexpr (std::is_same_v<T, SafeArea>) {
                check(finite(c.insets.top) && finite(c.insets.bottom) && finite(c.insets.left) &&
                          finite(c.insets.right),
                      "insets are finite");
            }
        },
        command);
    // The game reads the calendar from whatever the script set the clock to.
    clock.localSecondsSince2000();
}

}  // namespace script

// A driver script: each line a command, nothing, or an error; time lines move a virtual clock
// the game can still read.
inline void driverScript(std::string_view input) {
    engine::Clock clock;
    clock.useVirtual(0);
    while (!input.empty()) {
        size_t end = input.find('\n');
        std::string_view text = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        desktop::script::Line line = desktop::script::parseLine(text);
        check(!line.command || line.error.empty(), "a line is a command or an error, not both");
        if (line.command) script::checkCommand(*line.command, clock);
    }
}

}  // namespace fuzz
