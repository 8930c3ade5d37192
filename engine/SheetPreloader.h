#pragma once
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A sprite sheet to load ahead: its frame list, its image, and whether its sprites are drawn
// flipped left to right (a mirrored device copy is made for them as well).
struct SheetRequest {
    std::string frameList;
    std::string image;
    bool flippedX = false;
};

// Loads sprite sheets while something else shows (the logo): a worker thread reads and decodes
// the images (and mirrors them) in order; the main thread registers one finished sheet per
// poll() - texture, frames, device copies - so that no frame does all of the work at once.
// finish() waits for the rest, for the moment the sheets are needed.
class SheetPreloader {
  public:
    explicit SheetPreloader(std::vector<SheetRequest> sheets);
    // Waits for the worker (a sheet it is decoding is finished, the rest are not started).
    ~SheetPreloader();
    SheetPreloader(const SheetPreloader&) = delete;
    SheetPreloader& operator=(const SheetPreloader&) = delete;

    // Registers at most one sheet the worker has finished. Main thread.
    void poll();
    // Waits for every sheet and registers them all. Main thread.
    void finish();
    bool isFinished() const { return registered_ == sheets_.size(); }

  private:
    struct Decoded {
        size_t index;
        SDL_Surface* images[4];  // by Texture2D::Mirror; null where not wanted or unreadable
    };
    void work();
    void registerSheet(Decoded& decoded);

    std::vector<SheetRequest> sheets_;
    size_t registered_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Decoded> done_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
