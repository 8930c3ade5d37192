#include "app/PhoneShell.h"

#include <SDL.h>

#include <iterator>
#include <memory>

#include "app/AppDelegate.h"
#include "app/SafeArea.h"
#include "app/SdlAssetReader.h"
#include "data/DeviceLanguage.h"
#include "data/Languages.h"
#include "data/Utils.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture2D.h"

namespace app {
namespace {

constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 1136;
constexpr const char* kViewName = "Fishing";
// The preferences folder's names; a phone's SDL gives the app's internal storage instead.
constexpr const char* kOrganisation = "zentavo";
constexpr const char* kApplication = "fishing";
// Where a phone keeps the fonts a label falls back on (Arabic first).
constexpr const char* kSystemFonts[] = {
    "/system/fonts/NotoNaskhArabic-Regular.ttf",
    "/system/fonts/Roboto-Regular.ttf",
    "/system/fonts/DroidSans.ttf",
};

void writeToSdlLog(const std::string& line) {
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
}

// The first preferred locale's language; English when SDL knows none.
void applyLanguage() {
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    const int number = languageNumberForCode(code);
    setDeviceLanguageNumber(number);
    engine::Device::setLanguage(languageForNumber(number).code);
}

bool connectServices(std::string& error) {
    engine::setLogSink(writeToSdlLog);
    char* folder = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!folder) {
        error = std::string("no writable folder: ") + SDL_GetError();
        return false;
    }
    engine::FileUtils::shared().setWritablePath(folder);
    SDL_free(folder);
    engine::setAssetReader(std::make_shared<SdlAssetReader>());
    engine::FontCache::getInstance()->setSystemFonts(
        {std::begin(kSystemFonts), std::end(kSystemFonts)});
    engine::Random::shared().useSource(engine::kernelEntropy);
    applyLanguage();
    return true;
}

}  // namespace

PhoneShell::PhoneShell() = default;

PhoneShell::~PhoneShell() {
    close();
}

bool PhoneShell::open(std::string& error) {
    // Read by SDL's glue: the back key is the game's (its quit dialog) instead of ending the
    // activity, and the screen stays in portrait.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if (!connectServices(error) || !openWindow(error)) return false;
    applyDisplay();
    return true;
}

// On a phone the window fills the screen whatever place and size are asked; the design size
// asks for portrait.
bool PhoneShell::openWindow(std::string& error) {
    window_ =
        SDL_CreateWindow(kViewName, 0, 0, kDesignWidth, kDesignHeight, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    drawer_ = std::make_unique<engine::SdlRenderer>(renderer_);
    return true;
}

// The frame is the whole window, in pixels; its unsafe edges are given in pixels too.
void PhoneShell::applyDisplay() {
    int pixelWidth = 0, pixelHeight = 0, width = 0, height = 0, x = 0, y = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowPosition(window_, &x, &y);
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    director->setFrameSize({float(pixelWidth), float(pixelHeight)});
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable{x, y, width, height};
    SDL_GetDisplayUsableBounds(display, &usable);
    const Insets unsafe = insetsOutside({x, y, width, height}, usable);
    const float scaleX = float(pixelWidth) / float(width > 0 ? width : 1);
    const float scaleY = float(pixelHeight) / float(height > 0 ? height : 1);
    director->setSafeAreaInsets(unsafe.top * scaleY, unsafe.bottom * scaleY, unsafe.left * scaleX,
                                unsafe.right * scaleX);
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        director->setScreenDensity(dpi);
        engine::Device::setDPI(dpi);
    }
    engine::logf("display: %dx%d pixels, unsafe edges %d %d %d %d, %.0f dpi", pixelWidth,
                 pixelHeight, unsafe.top, unsafe.bottom, unsafe.left, unsafe.right,
                 director->getScreenDensity());
}

void PhoneShell::show() {
    drawer_->render(*engine::Director::getInstance());
    SDL_RenderPresent(renderer_);
}

PictureView PhoneShell::view() const {
    int pixelWidth = 1, pixelHeight = 1, width = 1, height = 1;
    SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window_, &width, &height);
    PictureView view;
    view.picture = {0, 0, pixelWidth, pixelHeight};
    view.output = {float(pixelWidth), float(pixelHeight)};
    view.design = engine::Director::getInstance()->getWinSize();
    view.pointScale = {float(pixelWidth) / float(width > 0 ? width : 1),
                       float(pixelHeight) / float(height > 0 ? height : 1)};
    return view;
}

// The app may be started again in the same process (a phone keeps it for the next activity):
// everything goes back to how the first start found it.
void PhoneShell::close() {
    if (!sdlStarted_) return;
    engine::Director::getInstance()->reset();
    destroyApplication();
    Utils::purgeUtils();
    engine::KeyValueStore::purgeShared();
    drawer_.reset();
    if (renderer_) {
        engine::Texture2D::forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_Quit();
    sdlStarted_ = false;
}

}  // namespace app
