#pragma once
#include <optional>
#include <string>

#include "data/BuyPolicy.h"

namespace desktop {
namespace script {
class Target;
}

// Plays casts of the running fishing screen with the balance lab's steering rule: taps to
// cast, steers the hook with a finger toward the next object worth catching, lets the catch
// come up and collects it. Writes the per-cast figures the lab's fixed-step mode prints.
// With a buying policy, it buys after every catch what the policy wants, through the upgrade
// panel's buttons, and writes when each milestone came (casts and seconds of play).
// False with a message when the game is not on its fishing screen or a cast never ends.
bool autoplay(script::Target& game, int casts, const std::string& path, std::string& error,
              std::optional<BuyPolicy> policy = std::nullopt);

}  // namespace desktop
