#include <array>
#include <string_view>
#include <vector>

#include "data/Utils.h"
#include "engine/Utf8.h"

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

// A price text too long to show keeps its first characters and ends in an ellipsis.
std::string shownPrice(const std::string& text) {
    std::vector<size_t> starts;
    if (engine::decodeUtf8(text, &starts).size() <= Utils::kShownPriceLength) return text;
    return text.substr(0, starts[Utils::kShownPriceLength - 1]) + "…";
}

}  // namespace

int Utils::iapAmount(const std::string& productId) const {
    for (const PackCoins& pack : kPackCoins) {
        if (pack.productId == productId) return pack.coins;
    }
    return 0;
}

std::string Utils::iapPrice(const std::string& productId) const {
    for (const Product& product : products) {
        if (product.productId == productId) return shownPrice(product.priceText);
    }
    return kUnreportedPrice;
}
