#pragma once
#include <string>

namespace desktop {

// Hands the engine what it does not guess on its own: the asset folder, the writable folder
// (the XDG data folder unless dataDir names one) and the system font. The log is the
// program's to route (ProgramLog.h).
void connectEngine(const std::string& assetsDir, const std::string& dataDir);

}  // namespace desktop
