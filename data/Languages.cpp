/*
 * Looks languages up in one fixed table whose first row, English, answers whatever matches
 * nothing.
 */
#include "data/Languages.h"

#include <array>

namespace {

// Numbers have gaps, so a row's index is not its number: 4 sits at index 3.
constexpr std::array<Language, 8> kLanguages = {{
    {0, "en", "Localized_en"},
    {2, "fr", "Localized_fr"},
    {3, "it", "Localized_it"},
    {4, "de", "Localized_de"},
    {5, "es", "Localized_es"},
    {7, "ru", "Localized_ru"},
    {11, "pt", "Localized_pt"},
    {12, "ar", "Localized_ar"},
}};

}  // namespace

const Language& languageForNumber(int number) {
    for (const Language& language : kLanguages) {
        if (language.number == number) return language;
    }
    return kLanguages.front();
}

int languageNumberForCode(std::string_view code) {
    for (const Language& language : kLanguages) {
        // The whole text must match, case included: "FR" or "fr-CA" ends up as 0.
        if (code == language.code) return language.number;
    }
    return kLanguages.front().number;
}

// The span views static storage, so callers may keep it.
std::span<const Language> supportedLanguages() {
    return kLanguages;
}
