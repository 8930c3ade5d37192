#pragma once

// The text of a four-digit id in the chosen (or else the device's) language, or the id itself
// when the language file lacks it. The returned text stays valid until the next
// ForceLanguage or PurgeLocalizedStringCache. The English text beside the id documents the
// call for the reader and plays no part in the lookup.
const char* LocalizedString(const char* id);
const char* LocalizedString(const char* id, const char* englishText);

// Chooses a language by its number, stores it and drops the loaded texts.
void ForceLanguage(int number);
// Drops the loaded texts; the next lookup reads the language file again.
void PurgeLocalizedStringCache();
