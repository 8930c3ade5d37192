#include "desktop/WindowRunner.h"

#include "desktop/FirstScene.h"
#include "desktop/FrameSteps.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "desktop/Letterbox.h"
#include "desktop/ScreenshotFolder.h"
#include "desktop/Session.h"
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

// A point of the window (window points, origin top-left) in the renderer's output pixels,
// which differ on a display that scales windows.
engine::Vec2 toOutputPixels(SDL_Window* window, int x, int y) {
    int width = 1, height = 1, pixelWidth = 1, pixelHeight = 1;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
    return {x * float(pixelWidth) / std::max(width, 1),
            y * float(pixelHeight) / std::max(height, 1)};
}

class WindowLoop {
  public:
    WindowLoop(Session& session, SDL_Window* window) : session_(session), window_(window) {}

    void run() {
        const double frequency = double(SDL_GetPerformanceFrequency());
        const Uint64 start = SDL_GetPerformanceCounter();
        Uint64 last = start;
        while (!quit_ && !session_.isEnded()) {
            handleEvents();
            if (quit_) break;
            Uint64 now = SDL_GetPerformanceCounter();
            int due = steps_.advance(double(now - last) / frequency);
            last = now;
            for (int i = 0; i < due && !session_.isEnded(); ++i) session_.frame();
            if (due > 0) {
                show();
                double work = double(SDL_GetPerformanceCounter() - now) / frequency;
                stats_.frame(work, due, kStep);
            }
            waitForNextStep(double(SDL_GetPerformanceCounter() - last) / frequency);
        }
        logStats(double(SDL_GetPerformanceCounter() - start) / frequency);
    }

  private:
    static constexpr double kStep = 1.0 / 60;
    // The most real time one drawn frame may catch up on: a longer stall is not played.
    static constexpr double kMaxCatchUp = 0.25;

    void show() {
        if (screenshotWanted_) {
            screenshotWanted_ = false;
            saveScreenshot();
        } else {
            session_.draw();
        }
        session_.present();
    }

    // Sleeps, in whole milliseconds, until the next step is due; a vsynced present has spent
    // most of that time already.
    void waitForNextStep(double sinceAdvance) {
        double seconds = steps_.untilNextStep() - sinceAdvance;
        if (seconds >= 0.001) SDL_Delay(static_cast<Uint32>(seconds * 1000));
    }

    void logStats(double wallSeconds) const {
        if (stats_.drawn == 0) return;
        engine::logf(
            "window: %llu steps in %.1f s (%.3f of real time), %llu frames drawn, %.1f%% over "
            "%.1f ms, longest %.1f ms",
            static_cast<unsigned long long>(stats_.steps), wallSeconds,
            wallSeconds > 0 ? double(stats_.steps) * kStep / wallSeconds : 0.0,
            static_cast<unsigned long long>(stats_.drawn),
            100.0 * double(stats_.slow) / double(stats_.drawn), kStep * 1000,
            stats_.longest * 1000);
    }

    void handleEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (event.button.button == SDL_BUTTON_LEFT && !touching_) {
                        touching_ = true;
                        touch(engine::TouchPhase::Began, event.button.x, event.button.y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (touching_) touch(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.button == SDL_BUTTON_LEFT && touching_) {
                        touching_ = false;
                        touch(engine::TouchPhase::Ended, event.button.x, event.button.y);
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    wheel(event.wheel);
                    break;
                case SDL_WINDOWEVENT:
                    // A phone's app goes to the background when it is hidden; a minimised
                    // window is the desktop's nearest thing.
                    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                    if (event.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
                    break;
                case SDL_KEYDOWN:
                    if (!event.key.repeat) key(event.key.keysym.sym);
                    break;
                default:
                    break;
            }
        }
    }

    // Design units for the picture as the window shows it; a touch may not begin on the bars,
    // but one that began on the picture may slide off it.
    void touch(engine::TouchPhase phase, int x, int y) {
        const WindowCanvas* canvas = session_.canvas();
        if (!canvas) return;
        engine::Vec2 at = toOutputPixels(window_, x, y);
        if (phase == engine::TouchPhase::Began && !contains(canvas->shownRect(), at)) {
            touching_ = false;
            return;
        }
        engine::Size design = engine::Director::getInstance()->getWinSize();
        session_.touch(phase, areaToDesign(at, canvas->shownRect(), design));
    }

    // The wheel over the picture scrolls what lies under the pointer.
    void wheel(const SDL_MouseWheelEvent& wheel) {
        const WindowCanvas* canvas = session_.canvas();
        if (!canvas) return;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        engine::Vec2 at = toOutputPixels(window_, x, y);
        if (!contains(canvas->shownRect(), at)) return;
        float notches = float(wheel.y);
        if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        engine::Size design = engine::Director::getInstance()->getWinSize();
        session_.scroll(areaToDesign(at, canvas->shownRect(), design), notches);
    }

    void key(SDL_Keycode code) {
        switch (code) {
            case SDLK_ESCAPE:
            case SDLK_BACKSPACE:
            case SDLK_AC_BACK:
                // Press and release together, as the replay of a recording will.
                session_.back();
                break;
            case SDLK_F12:
                screenshotWanted_ = true;
                break;
            default:
                break;
        }
    }

    // At the device size, whatever the window's, into the data folder's screenshots.
    void saveScreenshot() {
        std::string error;
        std::string path = nextScreenshotPath(session_.settings().dataDir, error);
        if (path.empty()) {
            engine::logLine("screenshot: " + error);
        } else if (session_.screenshot(path) == Session::Shot::Written) {
            engine::logf("screenshot: wrote %s", path.c_str());
        }
    }

    Session& session_;
    SDL_Window* window_;
    FrameSteps steps_{kStep, kMaxCatchUp};
    FrameStats stats_;
    bool quit_ = false;
    bool touching_ = false;
    bool screenshotWanted_ = false;
};

}  // namespace

int runWindow(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "fishing: no display (" << SDL_GetError()
                  << "); run headless with --script FILE or --demo DIR\n";
        return 1;
    }
    int code = 0;
    {
        Session session(options);
        std::string error;
        if (session.start(error, fitToScreen(options.frameSize))) {
            WindowLoop(session, session.window()).run();
        } else {
            std::cerr << "fishing: " << error << "\n";
            code = 1;
        }
    }
    // All of SDL, not only video: the window brought up helpers (the session bus) that only a
    // full shutdown lets go of.
    SDL_Quit();
    return code;
}

}  // namespace desktop
