/*
 * Finds the default folders from the place of the running program and from the environment. The
 * paths end with '/', so a file name can be appended directly; nothing is created here.
 */
#include "desktop/HostPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace desktop {

std::string executableDir() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return {};
    return program.parent_path().string() + "/";
}

std::string defaultAssetsDir() {
    std::string dir = executableDir();
    if (dir.empty()) return "assets/";
    std::string built = dir + "assets/";
    std::string installed = dir + FISHING_INSTALLED_ASSETS "/";
    std::error_code error;
    if (!std::filesystem::is_directory(built, error) &&
        std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    return built;
}

std::string defaultDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/fishing/";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        // With no HOME set, the user database is asked for the home folder.
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    // The last resort is relative to the working folder.
    if (!home || !home[0]) return "fishing-data/";
    return std::string(home) + "/.local/share/fishing/";
}

}  // namespace desktop
