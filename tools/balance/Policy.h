#pragma once
#include <optional>
#include <string_view>

class Utils;

namespace lab {

// What the player buys, and when, after every catch and every offline collection.
enum class BuyPolicy {
    Greedy,        // spends at once: the cheaper of LENGTH and STRENGTH, else the dearer
    Cheapest,      // saves for the cheaper of LENGTH and STRENGTH (LENGTH on a tie)
    LengthFirst,   // LENGTH whenever affordable; STRENGTH only while it trails LENGTH
    OfflineFirst,  // OFFLINE whenever affordable, then as Cheapest
};

inline constexpr BuyPolicy kAllPolicies[] = {BuyPolicy::Greedy, BuyPolicy::Cheapest,
                                             BuyPolicy::LengthFirst, BuyPolicy::OfflineFirst};

std::string_view policyName(BuyPolicy policy);
std::optional<BuyPolicy> policyNamed(std::string_view name);

// Buys what the policy wants with the player's coins; the number of steps bought.
int shop(Utils& utils, BuyPolicy policy);

}  // namespace lab
