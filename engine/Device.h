#pragma once
#include <string>

namespace engine {

// Facts about the device the runner sets up at start: screen density and the user's language.
namespace Device {

// Dots per inch of the screen; 320 unless the runner says otherwise.
float getDPI();
void setDPI(float dpi);

// The device language as a two-letter code ("en", "ru", "ar"); "en" unless the runner sets it.
const std::string& getLanguage();
void setLanguage(const std::string& code);

}  // namespace Device
}  // namespace engine
