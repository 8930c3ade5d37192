#include "desktop/Program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "desktop/AssetCheck.h"
#include "desktop/DataFolder.h"
#include "desktop/FirstScene.h"
#include "desktop/HostPaths.h"
#include "desktop/KillInside.h"
#include "desktop/Options.h"
#include "desktop/ProgramLog.h"
#include "desktop/ScriptDriver.h"
#include "desktop/Session.h"
#include "desktop/Soak.h"
#include "desktop/SoundSystemMessages.h"
#include "desktop/WindowRunner.h"
#include "engine/Director.h"

namespace desktop {
namespace {

// The folder, made when missing, as an absolute path; empty when it cannot be made.
std::string outputFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) {
        std::cerr << "fishing: cannot make the folder " << folder << "\n";
        return {};
    }
    return absolute.string();
}

int runDemo(const Options& options) {
    std::string dir = outputFolder(options.demoDir);
    if (dir.empty()) return ScriptDriver::kFailed;
    int code;
    {
        Session session(options);
        ScriptDriver driver(session, std::cout, std::cerr, dir);
        session.applyDisplay();
        engine::Director* director = engine::Director::getInstance();
        std::istringstream script(
            firstSceneDemoScript(options.testScene, director->getVisibleSize()));
        code = driver.runAll(script);
    }
    if (code == ScriptDriver::kOk) std::cout << "demo: screenshots in " << dir << "\n";
    return code;
}

// Why a path cannot be a script: a folder or a device (whose reading never ends, or makes no
// sense); empty for a file, a pipe, or a path that does not exist (reading it says so).
std::string notAScriptFile(const std::string& path) {
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::directory) {
        return "the script " + path + " is a folder, not a file";
    }
    if (type == std::filesystem::file_type::character ||
        type == std::filesystem::file_type::block || type == std::filesystem::file_type::socket) {
        return "the script " + path + " is a device, not a file";
    }
    return {};
}

int runScript(const Options& options) {
    std::string out = options.outDir.empty() ? std::string() : outputFolder(options.outDir);
    if (!options.outDir.empty() && out.empty()) return ScriptDriver::kFailed;
    Session session(options);
    ScriptDriver driver(session, std::cout, std::cerr, out);
    if (options.script == "-") return driver.runStreaming(std::cin);
    std::string notAFile = notAScriptFile(options.script);
    if (!notAFile.empty()) {
        std::cerr << "fishing: " << notAFile << "\n";
        return ScriptDriver::kBadScript;
    }
    std::ifstream file(options.script);
    if (!file) {
        std::cerr << "fishing: cannot read the script " << options.script << "\n";
        return ScriptDriver::kBadScript;
    }
    return driver.runAll(file);
}

// The asset folder the run reads; false with a reason when the game could not start from it.
bool chooseAssets(Options& options, std::string& error) {
    if (options.assetsDir.empty()) options.assetsDir = defaultAssetsDir();
    // The test scene draws colour layers only.
    if (options.testScene) return true;
    error = missingAssetsMessage(options.assetsDir);
    return error.empty();
}

// The writable folder of the run: --data, else the player's own in a window, else (headless)
// a fresh one that leaves the player's saved game alone (`fresh` then says so).
bool chooseDataFolder(Options& options, bool& fresh, std::string& error) {
    if (!options.dataDir.empty()) return true;
    if (!options.headless) {
        options.dataDir = defaultDataDir();
        return true;
    }
    options.dataDir = freshTemporaryFolder(error);
    if (options.dataDir.empty()) return false;
    fresh = true;
    std::cerr << "fishing: this run's data is in " << options.dataDir
              << " (--data DIR names a folder)\n";
    return true;
}

int runLocked(const Options& options) {
    ProgramLog log(options.dataDir, options.verbose);
    if (!options.demoDir.empty()) return runDemo(options);
    if (options.soakSeconds > 0) return runSoak(options, options.soakSeconds, std::cout);
    if (!options.script.empty()) return runScript(options);
    return runWindow(options);
}

int run(Options& options) {
    std::string error;
    std::unique_ptr<DataFolderLock> lock;
    bool fresh = false;
    if (chooseAssets(options, error) && chooseDataFolder(options, fresh, error)) {
        lock = DataFolderLock::acquire(options.dataDir, error);
    }
    if (!lock) {
        std::cerr << "fishing: " << error << "\n";
        return ScriptDriver::kFailed;
    }
    const int code = runLocked(options);
    lock.reset();
    // A script that could not be read, or had a bad line, played nothing worth keeping.
    if (fresh && code == ScriptDriver::kBadScript) {
        std::error_code ignored;
        std::filesystem::remove_all(options.dataDir, ignored);
    }
    return code;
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
    killInsideCommandWhenAsked();
    if (options->headless) {
        // No screen and no speakers: the same code paths run on SDL's stand-ins.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        routeSoundSystemMessages();
    }
    return run(*options);
}

}  // namespace desktop
