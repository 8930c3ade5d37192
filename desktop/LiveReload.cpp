/*
 * Watches the sources of the fish table, the texts and the art, and brings a change into the
 * running game. Every 30th frame the newest time stamps are compared; a change runs a Python
 * generator into a staging folder and copies the files of that asset into the asset folder. Texts
 * take effect at once by dropping their cache, while the fish table and the art only raise a flag
 * that applyAtReady acts on. The generator is waited for inside frame, so the caller stands still
 * until it ends.
 */
#include "desktop/LiveReload.h"

#include <spawn.h>
#include <sys/wait.h>

#include <system_error>

#include "data/LocalizedString.h"
#include "data/Utils.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "game/GameScene.h"

extern char** environ;

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerLook = 30;  // twice a second
// The sheets are main-0 to main-6; an art change that adds or drops one must change this too.
constexpr int kSheetCount = 7;

// Indexed by the numeric value of Asset, so the names must stand in the order of those values.
const char* nameOf(int asset) {
    static const char* const names[] = {"fish table", "texts", "art"};
    return names[asset];
}

// The newest change of a file, or of any file below a folder.
fs::file_time_type stampOf(const fs::path& path) {
    std::error_code error;
    fs::file_time_type newest = fs::last_write_time(path, error);
    // A path that cannot be read gets the default stamp, so its later appearance counts as a
    // change.
    if (error) return {};
    if (fs::is_directory(path, error)) {
        // Folders count along with files, the top one included: deleting a file touches the folder
        // it was in, so a deletion is noticed too.
        for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
            newest = std::max(newest, entry.last_write_time(error));
        }
    }
    return newest;
}

// Runs a program with its arguments as given (no shell); true when it exits with 0.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    // argv only points into args, which therefore has to stay unchanged until the program is
    // started.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // A program ended by a signal has no exit code and counts as failed.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Copies the files the generator wrote that this asset owns into the asset folder; names the
// files copied.
bool install(const fs::path& staging, const fs::path& assets, bool (*owns)(const std::string&),
             std::vector<std::string>& installed) {
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(staging, error)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), staging, error);
        if (!owns(relative.string())) continue;
        fs::create_directories((assets / relative).parent_path(), error);
        fs::copy_file(entry.path(), assets / relative, fs::copy_options::overwrite_existing, error);
        if (error) return false;
        installed.push_back(relative.string());
    }
    return !error;
}

bool isImage(const std::string& name) {
    return name.ends_with(".png") || name.ends_with(".webp");
}

bool isFishTable(const std::string& name) {
    // The name is the path relative to the staging folder, so a fish.csv in a subfolder does not
    // match.
    return name == "fish.csv";
}
bool isText(const std::string& name) {
    return name.starts_with("Localized_");
}
bool anyFile(const std::string&) {
    return true;
}

// Null when no scene runs, when another scene is shown, or when the fishing screen is in any state
// but Ready.
GameScene* readyFishingScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* game =
        scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kLayerTag)) : nullptr;
    return game && game->state() == GameScene::kReady ? game : nullptr;
}

}  // namespace

LiveReload::LiveReload(std::string sourceDir, std::string assetDir, std::string stagingDir)
    : sourceDir_(std::move(sourceDir)),
      assetDir_(std::move(assetDir)),
      stagingDir_(std::move(stagingDir)) {
    const fs::path content = fs::path(sourceDir_) / "tools" / "content";
    for (auto [asset, path] :
         {std::pair{Asset::Fish, content / "fish.tsv"}, std::pair{Asset::Texts, content / "texts"},
          std::pair{Asset::Art, fs::path(sourceDir_) / "tools" / "art"}}) {
        // The stamp taken here is the baseline: edits made before the start do not cause a
        // rebuild.
        watched_.push_back({asset, path, stampOf(path)});
    }
    engine::logf(engine::LogLevel::Info, "watch: %s for the fish table, texts and art",
                 sourceDir_.c_str());
}

void LiveReload::frame() {
    if (++frames_ % kFramesPerLook == 0) look();
    // Tried on every frame while something waits, not only on a look, so that even a brief Ready
    // is caught.
    if (fishWaiting_ || artWaiting_) applyAtReady();
}

void LiveReload::look() {
    for (Watched& w : watched_) {
        const fs::file_time_type stamp = stampOf(w.path);
        if (stamp == w.stamp) continue;
        // Stored before the build, so a source that fails to build is tried once per change and
        // not again at every look.
        w.stamp = stamp;
        const char* name = nameOf(static_cast<int>(w.asset));
        if (!rebuild(w.asset)) {
            engine::logf("watch: the %s did not build; the game keeps the last good one", name);
            continue;
        }
        if (w.asset == Asset::Texts) {
            PurgeLocalizedStringCache();
            engine::logf(engine::LogLevel::Info, "watch: texts reloaded");
        } else {
            (w.asset == Asset::Fish ? fishWaiting_ : artWaiting_) = true;
            engine::logf(engine::LogLevel::Info,
                         "watch: %s rebuilt; the game takes it at its next Ready", name);
        }
    }
}

bool LiveReload::rebuild(Asset asset) {
    std::error_code error;
    // Emptied first, because install copies whatever it finds here, including files left by an
    // earlier run.
    fs::remove_all(stagingDir_, error);
    fs::create_directories(stagingDir_, error);
    const fs::path tools = fs::path(sourceDir_) / "tools";
    // The generators are our own programs from the watched tree; arguments go to them as they
    // are, without a shell.
    std::vector<std::string> installed;
    if (asset == Asset::Art) {
        if (!run({FISHING_ASSET_PYTHON, (tools / "art" / "generate.py").string(), "--out",
                  stagingDir_}) ||
            !install(stagingDir_, assetDir_, anyFile, installed))
            return false;
        // The names gather over several rebuilds until Ready comes, and then serve as the keys of
        // the textures to drop.
        for (const std::string& name : installed)
            if (isImage(name)) artImages_.push_back(name);
        return true;
    }
    // Fish and texts run the same command; only the filter decides which of its files are
    // installed.
    return run({FISHING_ASSET_PYTHON, (tools / "content" / "generate.py").string(), "--out",
                stagingDir_, "--legal-host", FISHING_LEGAL_HOST, "--skip-audio"}) &&
           install(stagingDir_, assetDir_, asset == Asset::Fish ? isFishTable : isText, installed);
}

void LiveReload::applyAtReady() {
    GameScene* game = readyFishingScreen();
    if (!game) return;
    if (fishWaiting_) {
        fishWaiting_ = false;
        Utils::sharedUtils()->initFishInfo();
        engine::logf(engine::LogLevel::Info, "watch: fish table reloaded (%zu rows)",
                     Utils::sharedUtils()->fishInfo.size());
    }
    if (artWaiting_) {
        artWaiting_ = false;
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // The order matters: the old frames go, then the cached pictures, and only then are the
        // sheets loaded, so that new frames do not get an old picture from the cache.
        for (int i = 0; i < kSheetCount; ++i)
            frames->removeSpriteFramesFromFile("main-" + std::to_string(i) + ".plist");
        // Every picture the art wrote (the bears' pages, the logos, the effects as well as the
        // sheets) is read afresh when next asked for.
        for (const std::string& image : artImages_)
            engine::TextureCache::getInstance()->removeTextureForKey(image);
        artImages_.clear();
        for (int i = 0; i < kSheetCount; ++i) {
            const std::string base = "main-" + std::to_string(i);
            frames->addSpriteFramesWithFile(base + ".plist", base + ".webp");
        }
        engine::logLine(engine::LogLevel::Info,
                        "watch: art reloaded; the fishing screen is built again");
        // Comes last, so the screen is rebuilt from the new sheets, and from the new fish table if
        // that was waiting as well.
        game->changeState(GameScene::kRebuild);
    }
}

}  // namespace desktop
