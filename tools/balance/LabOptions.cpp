/*
 * Reads the command line from left to right into the options, checking each value's form and range
 * as it goes. An option either takes the next argument as its value or is a bare flag, and the
 * loop steps over a value once it is used. The first unknown option or bad value ends the parse
 * with a message, leaving whatever was set before it in place. A repeated option overwrites its
 * earlier value.
 */
#include "tools/balance/LabOptions.h"

#include <charconv>
#include <string_view>

#include "engine/Numbers.h"

namespace lab {
namespace {

// The whole text has to be the number: "12x", "+5" and an empty text fail, as does a value too
// large for the type or a minus sign for an unsigned one.
template <class Integer>
bool number(std::string_view text, Integer& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Decimal fractions the same whatever the locale and the C++ library.
bool number(std::string_view text, double& out) {
    auto value = engine::parseDouble(text);
    if (value) out = *value;
    return value.has_value();
}

// Cuts the program path at its last slash: "build/release/balance" gives "build/release/assets",
// and a bare "balance" gives "./assets".
std::string defaultAssets(const char* program) {
    std::string path = program ? program : "";
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    return folder + "/assets";
}

// Takes "10,20" as LENGTH 10 and STRENGTH 20, each from 1 to 46. With "10,20,30" the second part
// is "20,30", which is no number, so it fails.
bool fixedSteps(std::string_view text, LabOptions& out) {
    const size_t comma = text.find(',');
    return comma != std::string_view::npos && number(text.substr(0, comma), out.fixedLength) &&
           number(text.substr(comma + 1), out.fixedStrength) && out.fixedLength >= 1 &&
           out.fixedLength <= 46 && out.fixedStrength >= 1 && out.fixedStrength <= 46;
}

}  // namespace

bool parseLabOptions(int argc, char** argv, LabOptions& out, std::string& error) {
    out.assetFolder = defaultAssets(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // The next argument is taken whatever it looks like, so "--plots --videos" names a folder
        // "--videos".
        const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : "";
        bool ok = true, usedValue = true;
        if (arg == "--players") {
            ok = number(value, out.players) && out.players >= 1;
        } else if (arg == "--jobs") {
            ok = number(value, out.jobs) && out.jobs >= 1;
        } else if (arg == "--seed") {
            ok = number(value, out.seed);
        } else if (arg == "--policy") {
            auto policy = policyNamed(value);
            ok = policy.has_value();
            if (ok) out.settings.policy = *policy;
        } else if (arg == "--offline-hours-per-day") {
            ok = number(value, out.settings.offlineHoursPerDay) &&
                 out.settings.offlineHoursPerDay >= 0 && out.settings.offlineHoursPerDay <= 24;
        } else if (arg == "--play-minutes-per-day") {
            ok =
                number(value, out.settings.playMinutesPerDay) && out.settings.playMinutesPerDay > 0;
        } else if (arg == "--plots") {
            out.plotFolder = value;
        } else if (arg == "--note") {
            out.notePath = value;
        } else if (arg == "--assets") {
            out.assetFolder = value;
        } else if (arg == "--fixed-steps") {
            ok = fixedSteps(value, out);
        } else if (arg == "--casts") {
            ok = number(value, out.casts) && out.casts >= 1;
        } else {
            // Cleared before the flags are compared, so that a flag neither demands a value nor
            // swallows the argument after it.
            usedValue = false;
            if (arg == "--videos") {
                out.settings.videos = true;
            } else if (arg == "--no-plots") {
                out.plots = false;
            } else if (arg == "--milestones") {
                out.milestones = true;
            } else if (arg == "--help") {
                out.help = true;
            } else {
                error = "unknown option " + std::string(arg);
                return false;
            }
        }
        // The text options leave ok true even at the end of the line; hasValue is what catches
        // their missing value.
        if (usedValue && (!hasValue || !ok)) {
            error = "bad or missing value for " + std::string(arg);
            return false;
        }
        if (usedValue) ++i;
    }
    return true;
}

}  // namespace lab
