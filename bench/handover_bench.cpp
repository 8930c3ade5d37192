// The start of the game as a player sees it, on the real assets: from the native entry point
// through the logo, the hand-over to the fishing screen, the intro (skipped by a tap) and a
// cast to the first dive (state 3), one frame of 1/60 s every 1/60 s of real time, each frame
// updated and drawn. /0 draws with SDL's software renderer (through the renderer a phone uses),
// /1 with the compositor (as the window and headless runs draw).
// Counters: longest_ms = the longest frame (update and draw); longest_at = its frame number;
// handover_ms = the frame that replaced the logo; frames = frames run; peak_mb = the process's
// peak resident memory so far.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>
#include "GameBenchMain.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/AppDelegate.h"
#include "data/Utils.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "engine/PixmanRenderer.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture2D.h"
#include "game/GameScene.h"

using namespace engine;
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 640, kHeight = 1136;
constexpr float kFrame = 1.0f / 60;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

GameScene* runningGame() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kLayerTag)) : nullptr;
}

class StartUp {
  public:
    explicit StartUp(bool compositing) {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("fishing-handover-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir_);
        FolderAssetReader::install({FISHING_ASSET_DIR});
        FileUtils::shared().setWritablePath(dataDir_.string());
        Random::shared().seed(1234);
        Clock::shared().useVirtual(1'800'000'000.0);
        Director* director = Director::getInstance();
        director->reset();
        director->setFrameSize({float(kWidth), float(kHeight)});
        device_ = RenderDevice::open({kWidth, kHeight, "bench", true, false});
        // Set before the first sheet is read, as a session sets it.
        Texture2D::setCompositorOnly(compositing);
        if (compositing) {
            compositor_ = std::make_unique<PixmanRenderer>();
            compositor_->setTarget(device_->surface());
        } else {
            renderer_ = std::make_unique<SdlRenderer>(device_->sdlRenderer());
        }
        nativeEntryPoint();
        currentApplication()->applicationDidFinishLaunching();
    }
    ~StartUp() {
        destroyApplication();
        Director::getInstance()->reset();
        Utils::purgeUtils();
        KeyValueStore::purgeShared();
        AutoreleasePool::drain();
        renderer_.reset();
        compositor_.reset();
        device_.reset();
        Texture2D::setCompositorOnly(false);
        std::filesystem::remove_all(dataDir_);
    }

    // One frame: update and draw, timed.
    double frame() {
        auto start = Steady::now();
        Director::getInstance()->mainLoop(kFrame);
        if (compositor_) {
            compositor_->render(*Director::getInstance());
        } else {
            renderer_->render(*Director::getInstance());
            device_->present();
        }
        return std::chrono::duration<double>(Steady::now() - start).count();
    }

    void touch(TouchPhase phase, Vec2 at) {
        Director::getInstance()->getEventDispatcher().dispatchTouch(phase, 0, at);
    }

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<PixmanRenderer> compositor_;
};

void BM_StartToFirstDive(benchmark::State& state) {
    for (auto _ : state) {
        StartUp game(state.range(0) != 0);
        double longest = 0, handover = 0;
        int longestAt = 0, frame = 0, tapped = 0;
        auto due = Steady::now();
        for (; frame < 60 * 20; ++frame) {
            bool logo = !runningGame();
            double seconds = game.frame();
            if (logo && runningGame()) handover = seconds;
            if (seconds > longest) {
                longest = seconds;
                longestAt = frame;
            }
            GameScene* fishing = runningGame();
            if (fishing && fishing->state() == GameScene::kReeling) break;
            // Taps a second apart: the first skips the intro, the next cast.
            if (fishing && frame % 60 == 0 && tapped < 4) {
                Vec2 at = fishing->state() == GameScene::kIntro ? Vec2(320, 600) : Vec2(100, 600);
                game.touch(TouchPhase::Began, at);
                game.touch(TouchPhase::Ended, at);
                ++tapped;
            }
            due += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(due);
        }
        state.counters["longest_ms"] = longest * 1e3;
        state.counters["longest_at"] = longestAt;
        state.counters["handover_ms"] = handover * 1e3;
        state.counters["frames"] = frame;
        state.counters["peak_mb"] = peakMegabytes();
    }
}

}  // namespace

BENCHMARK(BM_StartToFirstDive)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    return runGameBenchmarks(argc, argv);
}
