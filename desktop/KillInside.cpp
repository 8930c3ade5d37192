/*
 * Ends the process at a chosen store write: the setting is read from the environment once, and a
 * hook on GameState compares each reported write with it.
 */
#include "desktop/KillInside.h"

#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "data/GameState.h"

namespace desktop {
namespace {

std::string command;
int writes = 0;

void killAtTheWrite(const char* name, int done) {
    if (done != writes || command != name) return;
    std::cerr << "fishing: killed inside \"" << name << "\" after write " << done << std::endl;
    raise(SIGKILL);
}

}  // namespace

void killInsideCommandWhenAsked() {
    const char* wanted = std::getenv("FISHING_KILL_INSIDE");
    if (!wanted) return;
    const std::string text = wanted;
    // The last colon divides the text, so a command may contain colons itself: a:b:3 means write 3
    // of a:b.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        std::cerr << "fishing: FISHING_KILL_INSIDE wants COMMAND:N, not \"" << text << "\"\n";
        return;
    }
    command = text.substr(0, colon);
    writes = std::atoi(text.c_str() + colon + 1);
    GameState::setWriteHook(killAtTheWrite);
}

}  // namespace desktop
