/*
 * Sets up the engine for one run, steps it frame by frame, feeds it input and draws it. prepare()
 * makes the settings, clock, random numbers, device and host ready, then launch() puts up the
 * first scene; start() does both. Much of the state lives in the engine's shared objects, so two
 * sessions at once would disturb each other, and the destructor clears what it can. A window is
 * opened in prepare(), while a headless run opens its device at the first screenshot. Drawing goes
 * through either compositor_ or renderer_, as the settings choose.
 */
#include "desktop/Session.h"

#include "data/BuildSettings.h"
#include "data/DeviceLanguage.h"
#include "data/GameState.h"
#include "data/Languages.h"
#include "data/Promotion.h"
#include "desktop/DesktopHost.h"
#include "desktop/EngineServices.h"
#include "desktop/FirstScene.h"
#include "desktop/HostPaths.h"
#include "desktop/LiveReload.h"
#include "desktop/MessageBoxPerson.h"
#include "desktop/SystemLanguage.h"
#include "desktop/WindowCanvas.h"
#include "desktop/WindowLook.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/PixmanRenderer.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "host/WrapperX.h"

namespace desktop {
namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
constexpr float kFrameSeconds = 1.0f / script::kFramesPerSecond;
constexpr const char* kWindowTitle = "Fishing";

}  // namespace

Session::Session(Options options) : settings_(std::move(options)) {}

// The order matters: whatever points at something else goes before the thing it points at.
Session::~Session() {
    recorder_.close();
    engine::Director::getInstance()->reset();
    stopFirstScene();
    // The wrapper was given a plain pointer to the host, so it is taken back before the host is
    // destroyed.
    WrapperX::sharedWrapperX()->setHost(nullptr);
    // The host in turn holds a plain pointer to person_, which is still alive here.
    host_.reset();
    engine::KeyValueStore::purgeShared();
    engine::Audio::shared().shutdown();
    // The images go before the renderer that holds their only copies, as a program's end.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    // The canvas and the renderer were made from the device's window or SDL renderer, so the
    // device goes last.
    canvas_.reset();
    compositor_.reset();
    renderer_.reset();
    device_.reset();
}

// When prepare() fails, launch() is not tried and error keeps the first reason.
bool Session::start(std::string& error, engine::Size window) {
    return prepare(error, window) && launch(error);
}

bool Session::prepare(std::string& error, engine::Size window) {
    connectEngine(settings_.assetsDir, settings_.dataDir);

    // Settled before applyDevice(), which reads the value without a test, and before a recording
    // writes the settings down. Headless runs take 0, so they do not depend on the language of the
    // machine.
    if (!settings_.language) settings_.language = settings_.headless ? 0 : systemLanguageNumber();
    applyDevice();
    // The seed and the start time are chosen before the recording opens, because its set-up holds
    // the values really used and not just the options given.
    uint64_t seed = chooseSeed();
    double start = chooseStart();

    // The compositor draws unless SDL's OpenGL renderer was chosen; its sheets are held
    // premultiplied, one copy each, from the first one read.
    usesCompositor_ = settings_.renderer != "opengl";
    engine::Texture2D::setCompositorOnly(usesCompositor_);
    if (!settings_.recordFile.empty()) {
        if (!recorder_.open(settings_.recordFile, error)) return false;
        recorder_.writeSetup(settings_, seed, start);
    }
    // Comes after usesCompositor_ is set, which decides the kind of device and of renderer.
    if (!settings_.headless && !openDevice(window, error)) return false;
    if (!settings_.watchDir.empty()) {
        const std::string assets =
            settings_.assetsDir.empty() ? defaultAssetsDir() : settings_.assetsDir;
        liveReload_ = std::make_unique<LiveReload>(
            settings_.watchDir, assets,
            engine::FileUtils::shared().writablePath() + "watch-staging");
    }
    // Headless, the game reaches no server unless it was given one.
    setPromotionAddress(
        settings_.promoUrl.value_or(settings_.headless ? "" : buildSettings::promoUrl));
    // Has to follow openDevice(): the message boxes are given the window, which is null until
    // then.
    startHost();
    // Headless the clock runs far ahead of any sound device: sounds keep the game's time.
    engine::Audio::shared().playOnGameClock(settings_.headless);
    return true;
}

// Needs prepare() first. started_ is set last, so a scene that cannot be made leaves it false.
bool Session::launch(std::string& error) {
    if (!startFirstScene(settings_.testScene)) {
        error = "the first scene could not be made";
        return false;
    }
    // A frame of no time: the scene enters, so the first command already sees it.
    engine::Director::getInstance()->mainLoop(0);
    started_ = true;
    return true;
}

void Session::startHost() {
    // Headless there is nobody to ask, and the host gets a null person.
    if (!settings_.headless) person_ = std::make_unique<MessageBoxPerson>(window());
    host_ =
        std::make_unique<DesktopHost>(engine::FileUtils::shared().writablePath(), person_.get());
    // The host's answers reach the recording through this callback, while touch() and back() call
    // the recorder themselves. It is set before the wrapper learns of the host, so no answer can
    // come too early.
    host_->onAnswer = [this](const HostAnswer& answer) { recorder_.hostAnswer(answer); };
    WrapperX::sharedWrapperX()->setHost(host_.get());
}

// settings_.language must hold a value by now; prepare() sees to it.
void Session::applyDevice() {
    int language = *settings_.language;
    setDeviceLanguageNumber(language);
    engine::Device::setLanguage(languageForNumber(language).code);
    applyDisplay();
}

void Session::applyDisplay() {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight);
    // The design size stays 640 by 1136 whatever the frame size is.
    director->setFrameSize(settings_.frameSize);
    const Insets& insets = settings_.safeArea;
    director->setSafeAreaInsets(insets.top, insets.bottom, insets.left, insets.right);
}

// A seed from the settings wins. Without one, a headless run takes a fixed seed and so repeats
// itself, and a window run draws on the system's entropy. The 0 returned for a window run without
// a recording is no seed: prepare() uses the result for recordings alone.
uint64_t Session::chooseSeed() {
    engine::Random& random = engine::Random::shared();
    uint64_t seed = kDefaultHeadlessSeed;
    if (settings_.seed) {
        seed = *settings_.seed;
    } else if (!settings_.headless) {
        random.useSource(engine::kernelEntropy);
        // Only a recording needs to know the seed; play draws from the system generator.
        if (settings_.recordFile.empty()) return 0;
        // Two draws fill the upper and lower 32 bits: 1 above and 2 below make 0x100000002.
        seed = (uint64_t(random.next32()) << 32) | random.next32();
    }
    random.seed(seed);
    return seed;
}

// Headless time is always virtual, from the given start or a fixed one, so it does not depend on
// when the run takes place. A window follows the real clock unless it has a start time or a
// recording.
double Session::chooseStart() {
    engine::Clock& clock = engine::Clock::shared();
    if (settings_.headless) {
        clock.useVirtual(settings_.start.value_or(kDefaultStartTime));
        return clock.now();
    }
    // Switched to real time first, so that now() below gives a recorded run without a start the
    // present time to begin from.
    clock.useReal();
    // A recorded window run keeps its own time by frames, as the replay will.
    if (settings_.start || !settings_.recordFile.empty()) {
        clock.useVirtual(settings_.start.value_or(clock.now()));
    }
    return clock.now();
}

bool Session::openDevice(engine::Size pixels, std::string& error) {
    // Set before the attempt, so that after a failure screenshot() does not try again each time.
    deviceTried_ = true;
    engine::RenderDeviceConfig config;
    config.headless = settings_.headless;
    // A window size without a width means the frame size, and headless the frame size always
    // holds, so a picture has the pixels the script asked for.
    engine::Size size = settings_.headless || pixels.width <= 0 ? settings_.frameSize : pixels;
    config.width = static_cast<int>(size.width);
    config.height = static_cast<int>(size.height);
    config.title = kWindowTitle;
    config.windowSurface = usesCompositor_;
    device_ = engine::RenderDevice::open(config);
    // The device may come back headless though a window was wanted. That is refused, as nobody
    // would see the game.
    if (!device_ || (!settings_.headless && device_->isHeadless())) {
        device_.reset();
        error = "no display to open a window on; run headless with --script FILE or --demo DIR";
        return false;
    }
    int width = static_cast<int>(settings_.frameSize.width);
    int height = static_cast<int>(settings_.frameSize.height);
    if (usesCompositor_) {
        compositor_ = std::make_unique<engine::PixmanRenderer>();
    } else {
        renderer_ = std::make_unique<engine::SdlRenderer>(device_->sdlRenderer());
    }
    // The canvas gets the frame size, not the window's, so the game is drawn at the same
    // resolution in a window of another size. A headless device has no canvas and is drawn on
    // directly.
    if (!device_->isHeadless()) {
        dressWindow(device_->window());
        canvas_ = usesCompositor_ ? WindowCanvas::createForSurface(device_->window(), width, height)
                                  : WindowCanvas::create(device_->sdlRenderer(), width, height);
    }
    return true;
}

// Needs an open device when there is no canvas. beginFrame() comes before the canvas is asked for
// its surface.
SDL_Surface* Session::compositorTarget() {
    if (canvas_) {
        canvas_->beginFrame();
        return canvas_->target();
    }
    return device_->surface();
}

bool Session::isEnded() const {
    return engine::Director::getInstance()->isEnded();
}

// The host goes first, so an answer it gives now is there for this very frame and is recorded
// ahead of the frame's own mark. Live reload goes last, between two frames. The step is a fixed
// 1/60 s, however long the real one took, and nothing is drawn here.
void Session::frame() {
    if (host_) host_->frame();
    engine::Director::getInstance()->mainLoop(kFrameSeconds);
    recorder_.frame();
    if (liveReload_) liveReload_->frame();
}

void Session::touch(engine::TouchPhase phase, engine::Vec2 location) {
    // Recorded before it is dispatched, so whatever the touch sets off comes after it in the
    // recording. The finger number is always 0: there is one finger.
    recorder_.touch(phase, location);
    engine::Director::getInstance()->getEventDispatcher().dispatchTouch(phase, 0, location);
}

void Session::scroll(engine::Vec2 location, float notches) {
    engine::Director::getInstance()->getEventDispatcher().dispatchScroll(location, notches);
}

// Press and release go out together with no frame between them, and the recording holds them as
// one step.
void Session::back() {
    recorder_.back();
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::Back, false);
}

void Session::advanceClock(double seconds) {
    recorder_.advanceClock(seconds);
    engine::Clock::shared().advance(seconds);
}

void Session::setStoreValue(const script::StoreSet& set) {
    recorder_.storeSet(set);
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    // The type held in the variant picks the setter, so "int 1" and "bool true" are stored as
    // different kinds. A type added to StoreValue would fall through to setString().
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                store.setInt(set.key, value);
            } else if constexpr (std::is_same_v<T, float>) {
                store.setFloat(set.key, value);
            } else if constexpr (std::is_same_v<T, bool>) {
                store.setBool(set.key, value);
            } else {
                store.setString(set.key, value);
            }
        },
        set.value);
    store.flush();
    // The game's progress is read again: the script changed it behind its owner's back.
    GameState::shared().load();
}

// The host is made in prepare(), so this and setHostAutomatic() must not be called before it.
void Session::hostAnswer(const HostAnswer& answer) {
    host_->answer(answer);
}

void Session::setHostAutomatic(bool on) {
    host_->setAutomatic(on);
}

void Session::draw() {
    if (compositor_) {
        SDL_Surface* target = compositorTarget();
        // Kept even when null, so that screenshot() can tell whether there was anything to draw
        // into.
        compositorTarget_ = target;
        if (!target) return;
        // The surface can differ from the last frame's, so the compositor is pointed at it again
        // when it has changed.
        if (!compositor_->drawsInto(target)) compositor_->setTarget(target);
        compositor_->render(*engine::Director::getInstance());
        return;
    }
    // Before a device is open there is neither compositor nor renderer, and drawing does nothing.
    if (!renderer_) return;
    if (canvas_) canvas_->beginFrame();
    renderer_->render(*engine::Director::getInstance());
}

SDL_Window* Session::window() const {
    return device_ ? device_->window() : nullptr;
}

void Session::present() {
    // The canvas goes first, so that the device presents this frame and not the one before.
    if (canvas_) canvas_->show();
    if (device_) device_->present();
}

// Opens the device at the first call of a headless run. A failed attempt is logged once; later
// calls just return NotAvailable.
Session::Shot Session::screenshot(const std::string& path) {
    if (!device_ && !deviceTried_) {
        std::string error;
        if (!openDevice({}, error)) engine::logLine("screenshot: " + error);
    }
    if (!device_) return Shot::NotAvailable;
    // Drawn afresh, because frame() does not draw and a headless run would otherwise have no
    // picture.
    draw();
    bool written = false;
    // Without the compositor the picture is read back through the device; with it, the surface
    // just drawn is saved directly. A missing surface counts as Failed.
    if (!compositor_) {
        written = device_->saveScreenshot(path);
    } else if (compositorTarget_) {
        written =
            engine::RenderDevice::savePng(engine::RenderDevice::pixelsOf(compositorTarget_), path);
    }
    return written ? Shot::Written : Shot::Failed;
}

}  // namespace desktop
