#pragma once

// The device's language as the platform numbers it (0 English, 2 French, 3 Italian, 4 German,
// 5 Spanish, 7 Russian, 11 Portuguese, 12 Arabic). The runner sets it from the system locale
// or a command-line choice before the first text lookup; English until then.
int deviceLanguageNumber();
void setDeviceLanguageNumber(int number);
