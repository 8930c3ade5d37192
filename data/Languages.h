#pragma once

// A supported language: its platform number, two-letter code and text file.
struct Language {
    int number;
    const char* code;
    const char* file;
};

// English for every number that is not a supported language.
const Language& languageForNumber(int number);
