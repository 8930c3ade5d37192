#pragma once

namespace desktop {

// With FISHING_KILL_INSIDE=COMMAND:N in the environment, the program kills itself (SIGKILL, no
// chance to save) after the Nth store write of the progress command of that name, before the
// command's next write or its flush: the tests' way to stop it inside a command. Without the
// variable nothing changes.
void killInsideCommandWhenAsked();

}  // namespace desktop
