#include "desktop/Program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/FirstScene.h"
#include "desktop/Options.h"
#include "desktop/ScriptDriver.h"
#include "desktop/Session.h"
#include "desktop/WindowRunner.h"

namespace desktop {
namespace {

int runDemo(const Options& options) {
    std::error_code error;
    std::filesystem::create_directories(options.demoDir, error);
    std::filesystem::path dir = std::filesystem::absolute(options.demoDir, error);
    if (error) {
        std::cerr << "fishing: cannot make the demo folder " << options.demoDir << "\n";
        return 1;
    }
    int code;
    {
        Session session(options);
        ScriptDriver driver(session, std::cout, std::cerr, dir.string());
        std::istringstream script(firstSceneDemoScript(options.testScene));
        code = driver.runAll(script);
    }
    if (code == ScriptDriver::kOk) std::cout << "demo: screenshots in " << dir.string() << "\n";
    return code;
}

int runScript(const Options& options) {
    Session session(options);
    ScriptDriver driver(session, std::cout, std::cerr);
    if (options.script == "-") return driver.runStreaming(std::cin);
    std::ifstream file(options.script);
    if (!file) {
        std::cerr << "fishing: cannot read the script " << options.script << "\n";
        return ScriptDriver::kBadScript;
    }
    return driver.runAll(file);
}

}  // namespace

int runProgram(int argc, const char* const* argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "fishing: " << error << " (fishing --help lists the options)\n";
        return ScriptDriver::kBadScript;
    }
    if (options->help) {
        std::cout << usageText();
        return 0;
    }
    if (options->headless) {
        // No screen and no speakers: the same code paths run on SDL's stand-ins.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!options->demoDir.empty()) return runDemo(*options);
    if (!options->script.empty()) return runScript(*options);
    return runWindow(*options);
}

}  // namespace desktop
