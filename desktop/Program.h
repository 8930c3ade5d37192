#pragma once

namespace desktop {

// The whole program: options, then the window, a script or the demo. Returns the exit code
// (0 ok, 1 the run failed, 2 bad usage or a bad script).
int runProgram(int argc, const char* const* argv);

}  // namespace desktop
