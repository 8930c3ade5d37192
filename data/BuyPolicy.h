#pragma once
#include <optional>
#include <string_view>

class Utils;

// What a player buys, and when, after every catch and every offline collection: the hand the
// balance lab models and the driver's autoplay plays the game with.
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

// The upgrade kind the policy buys next with the player's coins; 0 for none.
int nextPurchase(Utils& utils, BuyPolicy policy);
