#include "engine/Device.h"

#include "engine/Director.h"

namespace engine::Device {
namespace {

std::string& language() {
    static std::string code = "en";
    return code;
}

}  // namespace

// The director keeps the density with the rest of the display facts.
float getDPI() {
    return Director::getInstance()->getScreenDensity();
}

void setDPI(float dpi) {
    Director::getInstance()->setScreenDensity(dpi);
}

const std::string& getLanguage() {
    return language();
}

void setLanguage(const std::string& code) {
    language() = code.empty() ? std::string("en") : code;
}

}  // namespace engine::Device
