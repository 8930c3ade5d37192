/*
 * Works out which device and language pairs are to be drawn. chooseSlices first checks the
 * requested names against the two tables, then walks the tables themselves, so the order of slices
 * follows the tables and not the request. A name given twice therefore still yields its slices
 * once.
 */
#include "tools/atlas/Slices.h"

#include <algorithm>

namespace atlas {
namespace {

bool chosen(const std::vector<std::string>& names, const std::string& name) {
    return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

// Compares each name with what nameOf takes from every item; names that match none are added to
// unknown, which is not cleared first.
template <class Items, class NameOf>
void collectUnknown(const std::vector<std::string>& names, const Items& items, NameOf nameOf,
                    std::vector<std::string>& unknown) {
    for (const std::string& name : names) {
        if (std::none_of(items.begin(), items.end(),
                         [&](const auto& item) { return name == nameOf(item); }))
            unknown.push_back(name);
    }
}

}  // namespace

// Built on the first call and kept until the process ends, so the reference stays valid.
const std::vector<Device>& devices() {
    static const std::vector<Device> table = {
        {"phone", 640, 1136, 0, 0, 0, 0},
        {"notched", 1080, 2400, 132, 102, 0, 0},
        {"tablet", 1536, 2048, 0, 0, 0, 0},
    };
    return table;
}

std::string Slice::folder() const {
    return std::string(device.name) + "/" + language.code;
}

std::vector<Slice> chooseSlices(const std::vector<std::string>& deviceNames,
                                const std::vector<std::string>& languageCodes,
                                std::vector<std::string>& unknown) {
    collectUnknown(
        deviceNames, devices(), [](const Device& d) { return d.name; }, unknown);
    collectUnknown(
        languageCodes, supportedLanguages(), [](const Language& l) { return l.code; }, unknown);
    std::vector<Slice> slices;
    // Devices form the outer loop: phone and notched with two languages give both phone slices
    // first, then both notched ones.
    for (const Device& device : devices()) {
        if (!chosen(deviceNames, device.name)) continue;
        for (const Language& language : supportedLanguages())
            if (chosen(languageCodes, language.code)) slices.push_back({device, language});
    }
    return slices;
}

}  // namespace atlas
