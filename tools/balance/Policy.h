#pragma once
#include "data/BuyPolicy.h"

class Utils;

namespace lab {

using ::BuyPolicy;
using ::kAllPolicies;
using ::policyName;
using ::policyNamed;

// Buys what the policy wants with the player's coins; the number of steps bought.
int shop(Utils& utils, BuyPolicy policy);

}  // namespace lab
