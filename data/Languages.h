#pragma once
#include <span>
#include <string_view>

// A supported language: its platform number, two-letter code and text file.
struct Language {
    int number;
    const char* code;
    const char* file;
};

// English for every number that is not a supported language.
const Language& languageForNumber(int number);
// The number of the supported language of a two-letter code ("fr"); English (0) for any other.
int languageNumberForCode(std::string_view code);
// Every supported language, English first.
std::span<const Language> supportedLanguages();
