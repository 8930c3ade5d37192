#pragma once
#include <string>

namespace desktop {

// The running scene as JSON: every node's type, name, tag, z, geometry, opacity, visibility
// and the facts it describes itself, with its children in drawing order; beside it the frame
// count, the wall clock, the display, the device language and, while anything is heard, what
// plays ("playing": the music and the effects).
std::string treeDumpJson();
// Writes treeDumpJson() to a file (whole or not at all); false with a reason on failure.
bool writeTreeDump(const std::string& path, std::string& error);

}  // namespace desktop
