#pragma once
#include <string>

namespace desktop {
namespace script {
class Target;
}

// Plays casts of the running fishing screen with the balance lab's steering rule: taps to
// cast, steers the hook with a finger toward the next object worth catching, lets the catch
// come up and collects it. Writes the per-cast figures the lab's fixed-step mode prints.
// False with a message when the game is not on its fishing screen or a cast never ends.
bool autoplay(script::Target& game, int casts, const std::string& path, std::string& error);

}  // namespace desktop
