#include "desktop/WindowRunner.h"

#include "desktop/FirstScene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "desktop/Session.h"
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

// Window coordinates (origin top-left) to design units (origin bottom-left).
engine::Vec2 toDesign(SDL_Window* window, int x, int y) {
    int width = 1, height = 1;
    SDL_GetWindowSize(window, &width, &height);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return {x * win.width / std::max(width, 1), win.height - y * win.height / std::max(height, 1)};
}

class WindowLoop {
  public:
    WindowLoop(Session& session, SDL_Window* window) : session_(session), window_(window) {}

    void run() {
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const Uint64 period = frequency / 60;
        Uint64 due = SDL_GetPerformanceCounter();
        while (!quit_ && !session_.isEnded()) {
            handleEvents();
            if (quit_) break;
            session_.frame();
            if (screenshotWanted_) {
                screenshotWanted_ = false;
                saveScreenshot();
            } else {
                session_.draw();
            }
            session_.present();
            due += period;
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < due) {
                SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
            } else if (now - due > period * 4) {
                due = now;  // fell behind (a stall): no burst of catch-up frames
            }
        }
    }

  private:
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

    void touch(engine::TouchPhase phase, int x, int y) {
        session_.touch(phase, toDesign(window_, x, y));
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

    void saveScreenshot() {
        char name[48];
        std::snprintf(name, sizeof name, "screenshot-%06u.png",
                      engine::Director::getInstance()->getTotalFrames());
        if (session_.screenshot(name) == Session::Shot::Written) {
            engine::logf("screenshot: wrote %s", name);
        }
    }

    Session& session_;
    SDL_Window* window_;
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
