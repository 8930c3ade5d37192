#include "desktop/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

#include "app/Entry.h"
#include "desktop/RendererChoice.h"
#include "desktop/ScreenshotFolder.h"
#include "desktop/Session.h"
#include "desktop/Termination.h"
#include "desktop/WindowCanvas.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace desktop {
namespace {

// The share of the usable screen a window may take.
constexpr float kScreenShare = 0.92f;

// The frame size, shrunk (aspect kept) until it fits the screen.
engine::Size fitToScreen(engine::Size frame) {
    SDL_Rect usable{0, 0, 0, 0};
    float scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = std::min(
            {1.0f, usable.w * kScreenShare / frame.width, usable.h * kScreenShare / frame.height});
    }
    return {std::round(frame.width * scale), std::round(frame.height * scale)};
}

// "software" or "opengl", as asked or by what OpenGL is here; why, for the log.
std::string windowRendererFor(const std::string& asked, std::string& why) {
    std::string gl = asked.empty() || asked == "auto" ? openGlRendererName() : "";
    WindowRenderer choice = chooseWindowRenderer(asked, gl);
    const char* name = choice == WindowRenderer::Compositor ? "software" : "opengl";
    why = std::string("window: drawn by the ") + name + " renderer";
    if (!gl.empty()) why += " (OpenGL here is " + gl + ")";
    return name;
}

// The game's session in a window: the entry runs its frames and feeds it the mouse as the
// finger; the window adds the desktop's keys (Escape and Backspace are the back key, F12 a
// screenshot) and the wheel.
class WindowShell final : public app::Shell {
  public:
    explicit WindowShell(const Options& options) : options_(options) {}

    bool open(std::string& error) override {
        // Asked before this process touches the display: the probe runs in a child.
        std::string why;
        options_.renderer = windowRendererFor(options_.renderer, why);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display (") + SDL_GetError() +
                    "); run headless with --script FILE or --demo DIR";
            return false;
        }
        session_ = std::make_unique<Session>(options_);
        if (!session_->prepare(error, fitToScreen(options_.frameSize))) return false;
        engine::logLine(engine::LogLevel::Debug, why);
        return true;
    }
    bool launch(std::string& error) override { return session_->launch(error); }
    void frame() override { session_->frame(); }

    void show() override {
        if (screenshotWanted_) {
            screenshotWanted_ = false;
            saveScreenshot();
        } else {
            session_->draw();
        }
        session_->present();
    }

    app::PictureView view() const override {
        app::PictureView view;
        if (const WindowCanvas* canvas = session_->canvas()) view.picture = canvas->shownRect();
        view.design = engine::Director::getInstance()->getWinSize();
        SDL_Window* window = session_->window();
        if (!window) return view;
        int width = 1, height = 1, pixelWidth = 1, pixelHeight = 1;
        SDL_GetWindowSize(window, &width, &height);
        SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
        view.output = {float(pixelWidth), float(pixelHeight)};
        view.pointScale = {float(pixelWidth) / std::max(width, 1),
                           float(pixelHeight) / std::max(height, 1)};
        return view;
    }

    void touch(engine::TouchPhase phase, engine::Vec2 location) override {
        session_->touch(phase, location);
    }
    void back() override { session_->back(); }
    bool mouseIsFinger() const override { return true; }

    bool takeEvent(const SDL_Event& event) override {
        if (event.type == SDL_MOUSEWHEEL) {
            wheel(event.wheel);
            return true;
        }
        if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
        switch (event.key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_BACKSPACE:
                // Press and release together, as the replay of a recording will.
                session_->back();
                return true;
            case SDLK_F12:
                screenshotWanted_ = true;
                return true;
            default:
                return false;
        }
    }

    void close() override {
        session_.reset();
        // All of SDL, not only video: the window brought up helpers (the session bus) that
        // only a full shutdown lets go of.
        SDL_Quit();
    }

  private:
    // The wheel over the picture scrolls what lies under the pointer.
    void wheel(const SDL_MouseWheelEvent& wheel) {
        const app::PictureView now = view();
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const engine::Vec2 at{x * now.pointScale.x, y * now.pointScale.y};
        if (!app::contains(now.picture, at)) return;
        float notches = float(wheel.y);
        if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        session_->scroll(app::areaToDesign(at, now.picture, now.design), notches);
    }

    // At the device size, whatever the window's, into the data folder's screenshots.
    void saveScreenshot() {
        std::string error;
        std::string path = nextScreenshotPath(session_->settings().dataDir, error);
        if (path.empty()) {
            engine::logLine("screenshot: " + error);
        } else if (session_->screenshot(path) == Session::Shot::Written) {
            engine::logf(engine::LogLevel::Info, "screenshot: wrote %s", path.c_str());
        }
    }

    Options options_;
    std::unique_ptr<Session> session_;
    bool screenshotWanted_ = false;
};

}  // namespace

int runWindow(const Options& options) {
    // The end the system asks for ends the frame loop as the close button does, whatever is open.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    TerminationWatch termination([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    WindowShell shell(options);
    std::string error;
    if (app::runEntry(shell, error)) return 0;
    std::cerr << "fishing: " << error << "\n";
    return 1;
}

}  // namespace desktop
