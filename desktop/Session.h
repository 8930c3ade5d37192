#pragma once
#include <memory>
#include <string>

#include "desktop/Options.h"
#include "desktop/Recorder.h"
#include "desktop/ScriptTarget.h"
#include "engine/EventDispatcher.h"

struct SDL_Window;

struct SDL_Surface;

namespace engine {
class RenderDevice;
class SdlRenderer;
class PixmanRenderer;
}  // namespace engine

namespace desktop {

class WindowCanvas;
class LiveReload;
class DesktopHost;
class Person;
struct HostAnswer;

// The game running in this process: it sets up the device and the run from the options,
// starts the first scene, steps frames of 1/60 s and feeds input in (recording it when asked).
// Its end tears everything down and flushes the store.
class Session {
  public:
    explicit Session(Options options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The set-up; changes count until start().
    Options& settings() { return settings_; }
    // window: the size of the window's drawable area in pixels (ignored headless).
    bool start(std::string& error, engine::Size window = {});
    // start() in its two steps: the device, the engine's services and the host; then the first
    // scene, which has entered when it returns.
    bool prepare(std::string& error, engine::Size window = {});
    bool launch(std::string& error);
    bool isStarted() const { return started_; }
    // Gives the director the device's frame, design size and safe area now (start() does it
    // too), for whoever lays out input before the game starts.
    void applyDisplay();
    // The game ended itself (its last scene popped, or a quit).
    bool isEnded() const;

    void frame();
    void touch(engine::TouchPhase phase, engine::Vec2 location);
    void back();
    // A turn of the mouse wheel over the point (the window only; scripts do not record it).
    void scroll(engine::Vec2 location, float notches);
    void advanceClock(double seconds);
    void setStoreValue(const script::StoreSet& set);
    // The desktop host's answer, delivered now; its automatic answers (headless).
    void hostAnswer(const HostAnswer& answer);
    void setHostAutomatic(bool on);

    // Draws the current frame (window: shown at present()).
    void draw();
    void present();
    using Shot = script::Shot;
    // Draws the current frame and writes it as a PNG. Headless, the offscreen surface is
    // made on the first screenshot.
    Shot screenshot(const std::string& path);
    // The window playing the game; null headless.
    SDL_Window* window() const;
    // How the window shows the device's picture; null headless.
    const WindowCanvas* canvas() const { return canvas_.get(); }

  private:
    bool openDevice(engine::Size pixels, std::string& error);
    SDL_Surface* compositorTarget();
    void startHost();
    void applyDevice();
    uint64_t chooseSeed();
    double chooseStart();

    Options settings_;
    Recorder recorder_;
    std::unique_ptr<engine::RenderDevice> device_;
    // One of the two draws: SDL's renderer, or the compositor into compositorTarget_.
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::PixmanRenderer> compositor_;
    SDL_Surface* compositorTarget_ = nullptr;
    bool usesCompositor_ = true;
    std::unique_ptr<WindowCanvas> canvas_;
    std::unique_ptr<LiveReload> liveReload_;
    std::unique_ptr<Person> person_;
    std::unique_ptr<DesktopHost> host_;
    bool deviceTried_ = false;
    bool started_ = false;
};

}  // namespace desktop
