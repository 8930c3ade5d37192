#include "desktop/HostPaths.h"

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
    return dir.empty() ? std::string("assets/") : dir + "assets/";
}

}  // namespace desktop
