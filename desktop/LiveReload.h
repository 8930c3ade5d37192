#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

// Live reload for a designer at the window: watches the fish table, the text sources and the
// art sources of a source tree, rebuilds what changed with the asset generators into a
// staging folder and, when that worked, into the game's asset folder. The game takes a new
// fish table or new art at its next return to Ready, new texts at once; a broken edit is
// reported and the game keeps the last good data.
class LiveReload {
  public:
    LiveReload(std::string sourceDir, std::string assetDir, std::string stagingDir);
    // Every frame: looks at the sources now and then, applies what waits for Ready.
    void frame();

  private:
    enum class Asset { Fish, Texts, Art };
    struct Watched {
        Asset asset;
        std::filesystem::path path;  // a file, or a folder whose files count
        std::filesystem::file_time_type stamp;
    };

    void look();
    bool rebuild(Asset asset);
    void applyAtReady();

    std::string sourceDir_, assetDir_, stagingDir_;
    std::vector<Watched> watched_;
    std::vector<std::string> artImages_;  // written by the art build, not yet taken
    bool fishWaiting_ = false, artWaiting_ = false;
    int frames_ = 0;
};

}  // namespace desktop
