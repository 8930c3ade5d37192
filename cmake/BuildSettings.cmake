# Addresses the game opens or fetches, set per build. Each must be an https address of the form
# the game expects; the checks also keep quotes and backslashes out of the generated header.
set(FISHING_LEGAL_HOST "https://legal.example.com" CACHE STRING
  "Scheme and host of the terms and privacy pages, without a path")
set(FISHING_MORE_GAMES_URL "https://store.example.com/store/apps/dev?id=Zentavo" CACHE STRING
  "The maker's developer page in the store (path /store/apps/dev, query key id)")
set(FISHING_PROMO_URL "https://promo.example.com/zup_cdn/kvrfish.json" CACHE STRING
  "Address of the cross-promotion description (path /zup_cdn/kvrfish.json)")

set(host_pattern "https://[A-Za-z0-9.-]+(:[0-9]+)?")
foreach(setting
    "FISHING_LEGAL_HOST|^${host_pattern}$|https://host"
    "FISHING_MORE_GAMES_URL|^${host_pattern}/store/apps/dev\\?id=[A-Za-z0-9._-]+$|https://host/store/apps/dev?id=DEVELOPER"
    "FISHING_PROMO_URL|^${host_pattern}/zup_cdn/kvrfish\\.json$|https://host/zup_cdn/kvrfish.json")
  string(REPLACE "|" ";" parts "${setting}")
  list(GET parts 0 name)
  list(GET parts 1 pattern)
  list(GET parts 2 form)
  if(NOT "${${name}}" MATCHES "${pattern}")
    message(FATAL_ERROR "${name} is \"${${name}}\"; it must have the form ${form}")
  endif()
endforeach()

# The same values for the C++ code, as data/BuildSettings.h under an include root of its own
# that the data layer publishes.
set(FISHING_SETTINGS_INCLUDE ${CMAKE_BINARY_DIR}/settings)
file(CONFIGURE OUTPUT ${FISHING_SETTINGS_INCLUDE}/data/BuildSettings.h CONTENT [[
#pragma once

// The addresses this build was configured with (CMake cache settings); generated, do not edit.
namespace buildSettings {
// Scheme and host of the terms and privacy pages, which the language files hold in full.
inline constexpr const char* legalHost = "@FISHING_LEGAL_HOST@";
// The maker's developer page in the store, opened by "More Games".
inline constexpr const char* moreGamesUrl = "@FISHING_MORE_GAMES_URL@";
// The cross-promotion description.
inline constexpr const char* promoUrl = "@FISHING_PROMO_URL@";
}  // namespace buildSettings
]] @ONLY)
