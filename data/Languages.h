#pragma once
#include <span>

// A supported language: its platform number, two-letter code and text file.
struct Language {
    int number;
    const char* code;
    const char* file;
};

// English for every number that is not a supported language.
const Language& languageForNumber(int number);
// Every supported language, English first.
std::span<const Language> supportedLanguages();
