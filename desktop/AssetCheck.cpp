#include "desktop/AssetCheck.h"

#include <filesystem>

namespace desktop {
namespace {

// Without these the game shows nothing but a blank screen and a log full of misses (or, without
// a font of its own, texts in another font than their boxes were made for); sounds and music
// may be missing (the game is silent then), and so may the other languages.
std::vector<std::string> requiredAssets() {
    std::vector<std::string> files = {"fish.csv",
                                      "Localized_en",
                                      "fonts/foo.ttf",
                                      "fonts/Blogger_Sans.otf",
                                      "fonts/A_Nefel_Botan.ttf",
                                      "mvlogo.webp",
                                      "ztlogo.webp"};
    for (int sheet = 0; sheet <= 6; ++sheet) {
        files.push_back("main-" + std::to_string(sheet) + ".plist");
        files.push_back("main-" + std::to_string(sheet) + ".webp");
    }
    for (const char* bear : {"borlo", "timone", "tibbet", "quillan"}) {
        for (const char* part : {".json", ".atlas", ".png"})
            files.push_back(bear + std::string(part));
    }
    return files;
}

// How many missing names one message lists before it counts the rest.
constexpr size_t kNamesShown = 3;

}  // namespace

std::vector<std::string> missingAssets(const std::string& folder) {
    std::vector<std::string> missing;
    for (const std::string& name : requiredAssets()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / name, error)) {
            missing.push_back(name);
        }
    }
    return missing;
}

std::string missingAssetsMessage(const std::string& folder) {
    std::vector<std::string> missing = missingAssets(folder);
    if (missing.empty()) return {};
    std::string message;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        message = "no asset folder at " + folder;
    } else {
        message = "the asset folder " + folder + " is incomplete: no ";
        for (size_t i = 0; i < missing.size() && i < kNamesShown; ++i) {
            message += (i ? ", " : "") + missing[i];
        }
        if (missing.size() > kNamesShown) {
            message += " and " + std::to_string(missing.size() - kNamesShown) + " more";
        }
    }
    return message + "; build the project (it writes the assets beside the program) or name " +
           "the folder with --assets DIR";
}

}  // namespace desktop
