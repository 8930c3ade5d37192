/*
 * Draws one slice from start to end: makes its folders, puts the engine's shared state into a
 * fixed starting point, opens an offscreen device, then shows, renders, saves and checks each
 * wanted catalog entry. The engine's singletons carry the state between these steps, so set-up
 * must come before any screen and tear-down while the renderer still exists. The record is written
 * last, once every picture is on disk. Failures come back as false with a text in `error`.
 */
#include "tools/atlas/Shoot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "data/LocalizedString.h"
#include "data/PersistedKeys.h"
#include "data/Promotion.h"
#include "data/Utils.h"
#include "desktop/DataFolder.h"
#include "desktop/EngineServices.h"
#include "desktop/ProgramLog.h"
#include "desktop/ScreenCatalog.h"
#include "desktop/TextFit.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "tools/atlas/Png.h"
#include "tools/atlas/Record.h"

namespace atlas {
namespace {

// With the seed and the clock's start fixed, random choices and times repeat from run to run;
// otherwise a comparison with a previous atlas would show changes that are none.
constexpr uint64_t kSeed = 1234;
constexpr double kStartTime = 1'800'000'000.0;

void setUpEngine(const Slice& slice, const std::string& assetsDir, const std::string& dataDir) {
    desktop::connectEngine(assetsDir, dataDir);
    desktop::logEverythingToStandardError();
    engine::KeyValueStore::purgeShared();
    Utils::purgeUtils();
    setPromotionAddress("");  // no server to ask
    engine::Random::shared().seed(kSeed);
    engine::Clock::shared().useVirtual(kStartTime);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // The design size is the same for every slice; only the frame size and the insets follow the
    // device.
    director->setDesignResolutionSize(640, 1136);
    const Device& d = slice.device;
    director->setFrameSize({float(d.width), float(d.height)});
    director->setSafeAreaInsets(d.top, d.bottom, d.left, d.right);
    // Registers the sheets main-0 to main-6 before any screen asks for a sprite from them.
    for (int i = 0; i <= 6; ++i) {
        std::string base = "main-" + std::to_string(i);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist",
                                                                         base + ".webp");
    }
    // Something to show in the word-hunt dialog.
    writeKey(keys::searchWord, "salmon");
    writeKey(keys::foundWord, "sal");
    flushKeys();
    // Must come before the lookup below, which loads whichever language is set.
    ForceLanguage(slice.language.number);
    LocalizedString("0101");  // loads the language, so labels take its font path
    director->runWithScene(engine::Scene::create());
    director->mainLoop(0);
}

void tearDownEngine() {
    engine::Director::getInstance()->reset();
    PurgeLocalizedStringCache();
    Utils::purgeUtils();
    engine::KeyValueStore::purgeShared();
}

// A box in design units (origin bottom left) as pixels from the picture's top left.
Mark markOf(const desktop::TextFitFailure& failure, const Device& device) {
    float scale = engine::Director::getInstance()->getContentScale();
    const engine::Rect& box = failure.box;
    Mark mark;
    // The corner rounds down and the size up, so even a sliver keeps a pixel: x 10.6 and width 9.8
    // become 10 and 10.
    mark.x = int(std::floor(box.minX() * scale));
    // The picture counts y downward, so the box's top edge is taken from the height: at scale 2 on
    // a picture 2272 high, a top at 1100 gives 2272 - 2200 = 72.
    mark.y = int(std::floor(device.height - box.maxY() * scale));
    mark.width = int(std::ceil(box.size.width * scale));
    mark.height = int(std::ceil(box.size.height * scale));
    mark.problem = failure.problem;
    mark.text = failure.text;
    return mark;
}

// Compares in the language now loaded and looks for the id's text anywhere in the label, so a
// label that adds words around it is known too.
bool isKnown(const std::string& text, const std::vector<std::string>& knownIds) {
    for (const std::string& id : knownIds)
        if (text.find(LocalizedString(id.c_str())) != std::string::npos) return true;
    return false;
}

// An empty list stands for all screens; otherwise the name must match exactly.
bool wanted(const std::vector<std::string>& screens, const std::string& name) {
    return screens.empty() || std::find(screens.begin(), screens.end(), name) != screens.end();
}

// The first file that cannot be written ends the walk before the record, so the caller sees the
// whole slice as failed even though earlier pictures are on disk.
bool shootAll(const Slice& slice, const std::vector<std::string>& screens,
              const std::vector<std::string>& knownIds, const std::string& root,
              engine::RenderDevice& device, engine::SdlRenderer& renderer, std::string& error) {
    engine::Director* director = engine::Director::getInstance();
    std::vector<Picture> pictures;
    for (const desktop::CatalogEntry& entry : desktop::screenCatalog()) {
        if (!wanted(screens, entry.name)) continue;
        desktop::showEntry(entry);
        renderer.render(*director);
        // The file is kept relative to the atlas folder, as the record and the page need it; the
        // root is added only for writing.
        Picture picture{entry.name,
                        slice.folder() + "/" + entry.name + ".png",
                        slice.device.width,
                        slice.device.height,
                        {}};
        if (!writePng(root + "/" + picture.file, device.readPixels())) {
            error = "cannot write " + picture.file;
            return false;
        }
        // Asked for again at each entry, since showing one may put another scene in place.
        engine::Scene* running = director->getRunningScene();
        for (const desktop::TextFitFailure& failure : desktop::checkTextFit(running))
            picture.marks.push_back(markOf(failure, slice.device));
        const engine::Size win = director->getWinSize();
        // Covered texts are put in the form of a fit failure so that markOf converts both kinds;
        // the area looked at is the whole window in design units.
        for (const desktop::CoveredText& covered :
             desktop::coveredTexts(running, engine::Rect(0, 0, win.width, win.height)))
            picture.marks.push_back(
                markOf({covered.text, "lies under a picture of " + covered.picture, covered.area},
                       slice.device));
        // Done once both checks have added their marks, so a known text is excused from either
        // kind of problem.
        for (Mark& mark : picture.marks) mark.known = isKnown(mark.text, knownIds);
        pictures.push_back(std::move(picture));
    }
    if (!writeRecord(recordPath(root, slice), pictures)) {
        error = "cannot write " + recordPath(root, slice);
        return false;
    }
    return true;
}

}  // namespace

std::string recordPath(const std::string& root, const Slice& slice) {
    return root + "/" + slice.folder() + "/fit.tsv";
}

bool shootSlice(const Slice& slice, const std::vector<std::string>& screens,
                const std::vector<std::string>& knownIds, const std::string& assetsDir,
                const std::string& root, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(root + "/" + slice.folder(), failed);
    if (failed) {
        error = "cannot make " + root + "/" + slice.folder() + ": " + failed.message();
        return false;
    }
    // Gives the engine a data folder of its own for this run; when none can be made, `error` is as
    // that call left it.
    std::string dataDir = desktop::freshTemporaryFolder(error);
    if (dataDir.empty()) return false;
    // From here on the engine is set up, so both branches below have to tear it down.
    setUpEngine(slice, assetsDir, dataDir);
    bool shot = false;
    {
        std::unique_ptr<engine::RenderDevice> device = engine::RenderDevice::open(
            {slice.device.width, slice.device.height, "atlas", true, false});
        if (device) {
            // Declared after the device it draws on, so it is destroyed before it.
            engine::SdlRenderer renderer(device->sdlRenderer());
            shot = shootAll(slice, screens, knownIds, root, *device, renderer, error);
            tearDownEngine();  // the screens go while their renderer is there
        } else {
            error = "no offscreen device";
            tearDownEngine();
        }
    }
    // The outcome is not looked at: a temporary folder left behind does not turn drawn pictures
    // into a failure.
    std::filesystem::remove_all(dataDir, failed);
    return shot;
}

}  // namespace atlas
