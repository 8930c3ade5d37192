#pragma once

namespace desktop {

// The device language number for the desktop's locale (LC_ALL, LC_MESSAGES, LANG); English
// when it names no supported language.
int systemLanguageNumber();

}  // namespace desktop
