/*
 * Makes a text label, taking the font from the caller or from a fixed choice according to the
 * current language.
 */
#include "data/Utils.h"
#include "engine/Label.h"

namespace {
constexpr const char* kArabicFont = "fonts/A_Nefel_Botan.ttf";
}  // namespace

engine::Label* Utils::createWithTTF(const std::string& text, const std::string& fontFile,
                                    float fontSize, const engine::Size& dimensions,
                                    engine::TextHAlignment hAlignment,
                                    engine::TextVAlignment vAlignment) {
    // Arabic ignores the caller's fontFile and goes through the system font call; size, box and
    // alignments pass unchanged.
    if (language == "ar") {
        return engine::Label::createWithSystemFont(text, kArabicFont, fontSize, dimensions,
                                                   hAlignment, vAlignment);
    }
    return engine::Label::createWithTTF(text, fontFile, fontSize, dimensions, hAlignment,
                                        vAlignment);
}
