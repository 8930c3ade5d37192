#pragma once
#include <string>

namespace desktop {

// The folder of the running program (resolved through /proc/self/exe), ending with '/';
// empty when it cannot be found.
std::string executableDir();
// The resource root when --assets is not given: "assets" beside the program, where the build
// writes them, or the installed share/games/fishing/assets beside its bin folder. The first that
// exists; the build's when neither does.
std::string defaultAssetsDir();
// The writable folder when --data is not given: $XDG_DATA_HOME/fishing, or else
// ~/.local/share/fishing.
std::string defaultDataDir();

}  // namespace desktop
