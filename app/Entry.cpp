#include "app/Entry.h"

#include <SDL.h>

#include "app/AppDelegate.h"
#include "app/FrameSteps.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace app {
namespace {

constexpr double kStep = 1.0 / 60;
// The most real time one drawn frame may catch up on: a longer stall is not played.
constexpr double kMaxCatchUp = 0.25;
// A frame this long is a visible stall: each is logged when it happens.
constexpr double kLongFrame = 0.05;

engine::EventDispatcher& events() {
    return engine::Director::getInstance()->getEventDispatcher();
}

class FrameLoop {
  public:
    explicit FrameLoop(Shell& shell) : shell_(shell), input_(shell.mouseIsFinger()) {}

    void run() {
        const Uint64 start = SDL_GetPerformanceCounter();
        Uint64 last = start;
        while (!quit_ && !shell_.ended()) {
            handleEvents();
            if (quit_) break;
            if (background_) {
                waitInBackground();
                last = SDL_GetPerformanceCounter();  // the time away is not played
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const int due = steps_.advance(seconds(now - last));
            last = now;
            for (int i = 0; i < due && !shell_.ended(); ++i) shell_.frame();
            if (due > 0) {
                shell_.show();
                const double work = seconds(SDL_GetPerformanceCounter() - now);
                stats_.frame(work, due, kStep);
                if (work > kLongFrame) {
                    engine::logf(engine::LogLevel::Debug, "window: a frame took %.1f ms, %.1f s in",
                                 work * 1000, seconds(now - start));
                }
            }
            waitForNextStep(seconds(SDL_GetPerformanceCounter() - last));
        }
        logStats(seconds(SDL_GetPerformanceCounter() - start));
    }

  private:
    static double seconds(Uint64 ticks) {
        return double(ticks) / double(SDL_GetPerformanceFrequency());
    }

    void handleEvents() {
        SDL_Event event;
        while (!quit_ && SDL_PollEvent(&event)) handle(event);
    }

    // Nothing runs until an event comes: the system may have taken the drawing surface away.
    void waitInBackground() {
        SDL_Event event;
        if (SDL_WaitEvent(&event)) handle(event);
    }

    void handle(const SDL_Event& event) {
        if (shell_.takeEvent(event)) return;
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_APP_TERMINATING:
                // The system ends the app: what the game has not written yet is written now.
                engine::logLine("KEB terminating");
                engine::KeyValueStore::shared().flush();
                quit_ = true;
                break;
            case SDL_APP_LOWMEMORY:
                // The next process the system ends may be this one.
                engine::logLine("KEB low memory");
                engine::KeyValueStore::shared().flush();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                enterBackground();
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                enterForeground();
                break;
            case SDL_WINDOWEVENT:
                // A minimised desktop window is the nearest thing to an app in the background;
                // a phone's glue sends both.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_AC_BACK) shell_.back();
                break;
            default:
                if (auto touch = input_.translate(event, shell_.view()))
                    shell_.touch(touch->phase, touch->location);
                break;
        }
    }

    void enterBackground() {
        if (background_) return;
        background_ = true;
        // No lift comes for a finger that was down.
        if (auto touch = input_.cancel()) shell_.touch(touch->phase, touch->location);
        if (AppDelegate* application = currentApplication())
            application->applicationDidEnterBackground();
    }

    void enterForeground() {
        if (!background_) return;
        background_ = false;
        if (AppDelegate* application = currentApplication())
            application->applicationWillEnterForeground();
    }

    // Sleeps, in whole milliseconds, until the next step is due; a vsynced present has spent
    // most of that time already.
    void waitForNextStep(double sinceAdvance) {
        const double wait = steps_.untilNextStep() - sinceAdvance;
        if (wait >= 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }

    void logStats(double wallSeconds) const {
        if (stats_.drawn == 0) return;
        engine::logf(
            engine::LogLevel::Debug,
            "window: %llu steps in %.1f s (%.3f of real time), %llu frames drawn, %.1f%% over "
            "%.1f ms, longest %.1f ms",
            static_cast<unsigned long long>(stats_.steps), wallSeconds,
            wallSeconds > 0 ? double(stats_.steps) * kStep / wallSeconds : 0.0,
            static_cast<unsigned long long>(stats_.drawn),
            100.0 * double(stats_.slow) / double(stats_.drawn), kStep * 1000,
            stats_.longest * 1000);
    }

    Shell& shell_;
    TouchInput input_;
    FrameSteps steps_{kStep, kMaxCatchUp};
    FrameStats stats_;
    bool quit_ = false;
    bool background_ = false;
};

}  // namespace

bool Shell::launch(std::string& error) {
    if (launchApplication()) return true;
    error = "the game could not be launched";
    return false;
}

void Shell::frame() {
    engine::Director::getInstance()->mainLoop(static_cast<float>(kStep));
}

void Shell::touch(engine::TouchPhase phase, engine::Vec2 location) {
    events().dispatchTouch(phase, 0, location);
}

void Shell::back() {
    events().dispatchKey(engine::KeyCode::Back, true);
    events().dispatchKey(engine::KeyCode::Back, false);
}

bool Shell::ended() const {
    return engine::Director::getInstance()->isEnded();
}

bool runEntry(Shell& shell, std::string& error) {
    const bool started = shell.open(error) && shell.launch(error);
    if (started) FrameLoop(shell).run();
    shell.close();
    return started;
}

}  // namespace app
