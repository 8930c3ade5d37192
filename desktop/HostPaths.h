#pragma once
#include <string>

namespace desktop {

// The folder of the running program (resolved through /proc/self/exe), ending with '/';
// empty when it cannot be found.
std::string executableDir();
// The resource root when --assets is not given: "assets" beside the program, which is where
// the build writes them.
std::string defaultAssetsDir();

}  // namespace desktop
