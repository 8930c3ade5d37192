/*
 * Turns the locale of the environment into a device language number by comparing two-letter codes.
 */
#include "desktop/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

#include "data/Languages.h"

namespace desktop {
namespace {

// Device language numbers are small; the supported ones all lie below this.
constexpr int kHighestLanguageNumber = 32;

// The usual order of precedence: LC_ALL overrides the others. An empty variable counts as unset.
std::string_view localeName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0]) return value;
    }
    return {};
}

}  // namespace

int systemLanguageNumber() {
    std::string_view locale = localeName();
    if (locale.size() < 2) return 0;
    // "de_DE.UTF-8" gives "de"; the one-letter locale "C" has already returned 0.
    std::string_view code = locale.substr(0, 2);
    for (int number = 0; number <= kHighestLanguageNumber; ++number) {
        const Language& language = languageForNumber(number);
        // The number is compared too, so an entry returned for some other number is not taken as a
        // match.
        if (language.number == number && code == language.code) return number;
    }
    return 0;
}

}  // namespace desktop
