#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "desktop/Parse.h"
#include "engine/Math.h"

namespace desktop {

// 2025-01-01 00:00:00 UTC: where a headless run's wall clock starts unless told otherwise.
constexpr double kDefaultStartTime = 1735689600.0;
// A headless run is deterministic by default: this seed unless --seed says otherwise.
constexpr uint64_t kDefaultHeadlessSeed = 1;

// How the device and the run are set up; the command line fills it, a script's set-up lines
// may override the device part before the game starts.
struct Options {
    bool headless = false;
    std::string script;  // a file, or "-" for standard input
    std::string demoDir;
    double soakSeconds = 0;  // > 0: random play for this long (wall clock)
    std::string outDir;      // a script's relative output files; empty: the current folder
    std::string dataDir;
    std::string assetsDir;
    std::string recordFile;
    engine::Size frameSize{640, 1136};
    Insets safeArea;
    std::optional<int> language;
    std::optional<uint64_t> seed;
    std::optional<double> start;
    // Where the cross-promotion description comes from; unset: the build's address in a
    // window, none headless.
    std::optional<std::string> promoUrl;
    bool help = false;
    // Every log line on the terminal too, the diagnostics among them.
    bool verbose = false;
    // The engine's small test scene instead of the game (the driver's own tests).
    bool testScene = false;
    // What draws: "software" (the compositor), "opengl" (a window only); empty or "auto":
    // chosen by what OpenGL is here (the compositor headless).
    std::string renderer;
    // The source tree whose asset sources are watched and rebuilt live; empty: no watching.
    std::string watchDir;
};

// Parses argv; on a bad option returns nothing and says why in error.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
std::string usageText();

}  // namespace desktop
