#include <array>
#include <string_view>

#include "data/Utils.h"

namespace {

struct PackCoins {
    std::string_view productId;
    int coins;
};

// The "b" products are the double-coin offers of the first purchase.
constexpr std::array<PackCoins, 6> kPackCoins = {{
    {"com.zentavo.kvrfishing.c01", 500'000},
    {"com.zentavo.kvrfishing.c02", 1'500'000},
    {"com.zentavo.kvrfishing.c03", 3'500'000},
    {"com.zentavo.kvrfishing.c01b", 1'000'000},
    {"com.zentavo.kvrfishing.c02b", 3'000'000},
    {"com.zentavo.kvrfishing.c03b", 7'000'000},
}};

// Shown until the store has reported the product.
constexpr const char* kUnreportedPrice = "€ 0.99";

}  // namespace

int Utils::iapAmount(const std::string& productId) const {
    for (const PackCoins& pack : kPackCoins) {
        if (pack.productId == productId) return pack.coins;
    }
    return 0;
}

std::string Utils::iapPrice(const std::string& productId) const {
    for (const Product& product : products) {
        if (product.productId == productId) return product.priceText;
    }
    return kUnreportedPrice;
}
