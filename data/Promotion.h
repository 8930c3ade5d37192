#pragma once
#include <optional>
#include <string>
#include <string_view>

// The cross-promotion description the publisher's server sends: a JSON object whose string
// members "url" (the advertised game's store link) and "icon" (the address of its icon picture)
// are required, and "game" (its identifier) optional.
struct PromotionDescription {
    std::string url;
    std::string icon;
    std::optional<std::string> game;
    bool operator==(const PromotionDescription&) const = default;
};

// The description in a document, or none (with the reason) when the document is not JSON (or
// nests deeper than any description, engine/JsonDocument.h), its root is not an object, "url" or
// "icon" is missing or not a string, or either is no web address (the icon is fetched, the
// link opened). A "game" that is not a string is left out.
std::optional<PromotionDescription> parsePromotion(std::string_view document,
                                                   std::string* whyNot = nullptr);

// An address the game may fetch or open: http:// or https:// (either case), a host after it,
// and no control character anywhere (a NUL would cut it short where it is used, a line break
// would start another header or line).
bool isWebAddress(std::string_view address);

// The icon shows at most this many pixels a side (a larger one is shrunk as it is decoded).
inline constexpr int kPromotionIconMaxSide = 180;

// Where the description is fetched from: the build's address (buildSettings::promoUrl) unless
// the program that starts the game gives another. Empty fetches nothing: a headless run on the
// desktop and the tests reach no server they did not start.
const std::string& promotionAddress();
void setPromotionAddress(std::string address);
