/*
 * Picks the path for the next screenshot by listing the folder and adding one to the highest
 * number found. Nothing is reserved or remembered, so the caller must write the file before asking
 * again.
 */
#include "desktop/ScreenshotFolder.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "desktop/Parse.h"

namespace desktop {
namespace {

constexpr std::string_view kPrefix = "screenshot-";
constexpr std::string_view kSuffix = ".png";

// The number of a name this folder gave out, or 0.
int64_t numberOf(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return 0;
    // Prefix and suffix can't overlap, so the length never wraps: "screenshot-0007.png" leaves
    // "0007", read as 7.
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    return parseInteger(name).value_or(0);
}

}  // namespace

std::string nextScreenshotPath(const std::string& dataFolder, std::string& error) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(dataFolder) / "screenshots";
    std::error_code code;
    fs::create_directories(folder, code);
    int64_t highest = 0;
    for (fs::directory_iterator entry(folder, code), end; !code && entry != end;
         entry.increment(code)) {
        highest = std::max(highest, numberOf(entry->path().filename().string()));
    }
    // A partial listing could miss the highest number and lead to an existing file.
    if (code) {
        error = "cannot use the folder " + folder.string() + ": " + code.message();
        return {};
    }
    char name[40];
    // Four digits is a minimum: 41 gives 0042, while 12345 keeps all its digits.
    std::snprintf(name, sizeof name, "screenshot-%04lld.png", static_cast<long long>(highest + 1));
    return (folder / name).string();
}

}  // namespace desktop
