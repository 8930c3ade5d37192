#pragma once
#include <SDL.h>

#include <string>
#include <string_view>

#include "data/Promotion.h"
#include "engine/ImageDecoder.h"
#include "engine/ImageFitting.h"
#include "engine/PngEncoder.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

namespace promotion {

// What the server describes: refused with a reason, or two addresses the game may use.
inline void checkDescription(std::string_view input) {
    std::string whyNot;
    const auto description = parsePromotion(input, &whyNot);
    if (!description) {
        check(!whyNot.empty(), "a refused description says why");
        return;
    }
    check(isWebAddress(description->url) && isWebAddress(description->icon),
          "a description's link and icon are web addresses");
}

// What the server sends as the icon: refused, or a picture within its shown size that is saved
// as a PNG reading back the same.
inline void checkIcon(const std::string& input) {
    SDL_Surface* icon = engine::decodeImageFitting(input, "icon", kPromotionIconMaxSide);
    if (!icon) return;
    check(icon->w > 0 && icon->h > 0 && icon->w <= kPromotionIconMaxSide &&
              icon->h <= kPromotionIconMaxSide,
          "an icon fits its shown size");
    check(icon->format->format == SDL_PIXELFORMAT_ARGB8888, "an icon is in the renderer's format");
    const std::string saved = engine::encodePng(icon);
    SDL_Surface* again = engine::decodeImage(saved, "saved icon");
    check(again && again->w == icon->w && again->h == icon->h, "a saved icon reads back whole");
    SDL_FreeSurface(again);
    SDL_FreeSurface(icon);
}

}  // namespace promotion

// The same input as the cross-promotion description and as its icon.
inline void promotionDownload(std::string_view input) {
    promotion::checkDescription(input);
    promotion::checkIcon(std::string(input));
}

}  // namespace fuzz
