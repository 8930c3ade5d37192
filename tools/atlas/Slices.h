#pragma once
#include <string>
#include <vector>

#include "data/Languages.h"

namespace atlas {

// A device the atlas draws on: its picture in pixels and the safe-area insets in pixels.
struct Device {
    const char* name;
    int width, height;
    float top, bottom, left, right;
};

// The phone of the design size, a tall phone with a notch and a home bar, a tablet.
const std::vector<Device>& devices();

// One device in one language: the pictures of one process.
struct Slice {
    Device device;
    Language language;
    // The slice's folder under the atlas, "device/language".
    std::string folder() const;
};

// Every device in every language, or only those named (empty: all). Unknown names go into
// `unknown`.
std::vector<Slice> chooseSlices(const std::vector<std::string>& deviceNames,
                                const std::vector<std::string>& languageCodes,
                                std::vector<std::string>& unknown);

}  // namespace atlas
