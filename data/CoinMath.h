#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Coin balances are 32-bit. Sums that would leave that range stop at its ends instead of
// wrapping, so a large reward never turns a balance negative.
inline int32_t saturatingAdd(int32_t balance, int32_t amount) {
    const int64_t sum = int64_t{balance} + int64_t{amount};
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// Truncates toward zero into the 32-bit range; NaN gives 0.
inline int32_t saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
