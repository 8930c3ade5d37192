#pragma once
#include <string>

namespace desktop {

// The next free "screenshot-NNNN.png" in the screenshots folder under the data folder (made
// when missing), numbered after the highest one there; empty with a reason on failure.
std::string nextScreenshotPath(const std::string& dataFolder, std::string& error);

}  // namespace desktop
