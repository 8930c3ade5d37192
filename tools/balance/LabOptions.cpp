/*
 * Reads the command line into LabOptions in two stages. CLI11 sorts the arguments and sets the
 * flags, but keeps the other options' values as raw text; the checks in the table then convert and
 * range-test those. The first problem ends the parse with a message, and by then some fields may
 * already be overwritten, so the result counts only when true is returned.
 */
#include "tools/balance/LabOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Numbers.h"

namespace lab {
namespace {

// The whole text has to be a number: "12" passes, while "12x", " 12" and an empty text fail. For
// "12x" `out` already holds 12 when false comes back.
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

// Takes the folder from the path the program was started by: "build/lab" gives "build/assets", and
// a bare "lab" or a null name gives "./assets".
std::string defaultAssets(const char* program) {
    std::string path = program ? program : "";
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    return folder + "/assets";
}

bool text(std::string_view value, std::string& out) {
    out = value;
    return !value.empty();
}

// "12,7" sets length 12 and strength 7. "12,7,3" fails because the second number must reach the
// end of the text. Both numbers are converted before the range tests read them.
bool fixedSteps(std::string_view text, LabOptions& out) {
    const size_t comma = text.find(',');
    return comma != std::string_view::npos && number(text.substr(0, comma), out.fixedLength) &&
           number(text.substr(comma + 1), out.fixedStrength) && out.fixedLength >= 1 &&
           out.fixedLength <= 46 && out.fixedStrength >= 1 && out.fixedStrength <= 46;
}

}  // namespace

bool parseLabOptions(int argc, char** argv, LabOptions& out, std::string& error) {
    // Set before parsing, so that --assets can replace it.
    out.assetFolder = defaultAssets(argc > 0 ? argv[0] : nullptr);
    CLI::App app;
    // Removes the library's own help option, which would end the parse with an exception; --help
    // is then added below as a plain flag.
    app.set_help_flag();
    // Unknown arguments are collected instead of raising an error, and the first of them is named
    // after the parse.
    app.allow_extras();
    // Options copy these defaults when they are added, so this has to come first. With "--seed 1
    // --seed 2" the 2 counts.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--videos", out.settings.videos);
    app.add_flag_callback("--no-plots", [&out] { out.plots = false; });
    app.add_flag("--milestones", out.milestones);
    app.add_flag("--help", out.help);
    // Each value is checked here, in the order of the table, whatever the library would make
    // of it; a missing one reads as empty.
    using Check = std::function<bool(std::string_view)>;
    const std::pair<const char*, Check> valued[] = {
        {"--players", [&](auto v) { return number(v, out.players) && out.players >= 1; }},
        {"--jobs", [&](auto v) { return number(v, out.jobs) && out.jobs >= 1; }},
        {"--seed", [&](auto v) { return number(v, out.seed); }},
        {"--policy",
         [&](auto v) {
             auto policy = policyNamed(v);
             if (policy) out.settings.policy = *policy;
             return policy.has_value();
         }},
        {"--offline-hours-per-day",
         [&](auto v) {
             double& hours = out.settings.offlineHoursPerDay;
             return number(v, hours) && hours >= 0 && hours <= 24;
         }},
        {"--play-minutes-per-day",
         [&](auto v) {
             return number(v, out.settings.playMinutesPerDay) && out.settings.playMinutesPerDay > 0;
         }},
        {"--plots", [&](auto v) { return text(v, out.plotFolder); }},
        {"--note", [&](auto v) { return text(v, out.notePath); }},
        {"--assets", [&](auto v) { return text(v, out.assetFolder); }},
        {"--fixed-steps", [&](auto v) { return fixedSteps(v, out); }},
        {"--casts", [&](auto v) { return number(v, out.casts) && out.casts >= 1; }},
    };
    // Filled in the order of `valued`, since the last loop pairs the two by index. Accepting zero
    // values lets an option without one reach its own check and message.
    std::vector<CLI::Option*> options;
    for (const auto& [name, check] : valued)
        options.push_back(app.add_option(name)->expected(0, 1));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        error = failure.what();
        return false;
    }
    if (std::vector<std::string> unknown = app.remaining(); !unknown.empty()) {
        error = "unknown option " + unknown.front();
        return false;
    }
    for (size_t i = 0; i < options.size(); ++i) {
        // An option that wasn't given skips its check, which would refuse an empty text, and its
        // field keeps the default.
        if (options[i]->count() == 0) continue;
        // Runs in table order, so "--jobs x --players y" reports --players.
        if (!valued[i].second(options[i]->results().back())) {
            error = "bad or missing value for " + std::string(valued[i].first);
            return false;
        }
    }
    return true;
}

}  // namespace lab
