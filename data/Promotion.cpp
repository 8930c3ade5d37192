/*
 * Holds the address the promotion is fetched from and turns a fetched document into a
 * PromotionDescription. parsePromotion runs its checks in order and stops at the first that fails,
 * passing a reason out through refuse; both required addresses must pass isWebAddress before a
 * description is built. The fetch address is one process-wide string behind installedAddress,
 * which the getter and setter share.
 */
#include "data/Promotion.h"

#include <cctype>
#include <utility>

#include "data/BuildSettings.h"
#include "engine/JsonDocument.h"

namespace {

std::optional<std::string> stringMember(const rapidjson::Value& object, const char* name) {
    auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) return std::nullopt;
    // Copies by length, so a NUL inside the JSON string survives for isWebAddress to reject
    // instead of silently ending the text.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::optional<PromotionDescription> refuse(std::string* whyNot, const char* reason) {
    if (whyNot) *whyNot = reason;
    return std::nullopt;
}

// The string is built on the first call, so the build's address is in place before any read or
// replacement.
std::string& installedAddress() {
    static std::string address = buildSettings::promoUrl;
    return address;
}

}  // namespace

const std::string& promotionAddress() {
    return installedAddress();
}

void setPromotionAddress(std::string address) {
    installedAddress() = std::move(address);
}

bool isWebAddress(std::string_view address) {
    for (char c : address) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (startsWithIgnoringCase(address, scheme) && address.size() > scheme.size()) return true;
    }
    return false;
}

std::optional<PromotionDescription> parsePromotion(std::string_view document, std::string* whyNot) {
    rapidjson::Document json;
    std::string error;
    if (!engine::parseJson(document, json, error)) return refuse(whyNot, error.c_str());
    if (!json.IsObject()) return refuse(whyNot, "not an object");
    std::optional<std::string> url = stringMember(json, "url");
    std::optional<std::string> icon = stringMember(json, "icon");
    if (!url || !icon) return refuse(whyNot, "no url or icon text");
    if (!isWebAddress(*icon)) return refuse(whyNot, "an icon that is no web address");
    if (!isWebAddress(*url)) return refuse(whyNot, "a link that is no web address");
    return PromotionDescription{std::move(*url), std::move(*icon), stringMember(json, "game")};
}
