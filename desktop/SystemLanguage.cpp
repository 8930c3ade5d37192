/*
 * Picks the first locale variable that is set and not empty, and looks up its first two letters:
 * "de_DE.UTF-8" asks for "de".
 */
#include "desktop/SystemLanguage.h"

#include <cstdlib>
#include <string_view>

#include "data/Languages.h"

namespace desktop {
namespace {

std::string_view localeName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0]) return value;
    }
    return {};
}

}  // namespace

int systemLanguageNumber() {
    return languageNumberForCode(localeName().substr(0, 2));
}

}  // namespace desktop
