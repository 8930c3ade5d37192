#pragma once
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Texture2D.h"

namespace engine {

// A sprite sheet to load ahead: its frame list (none for an image that is no sheet, such as a
// skeleton's page), its image, and whether its sprites are drawn flipped left to right (a
// mirrored device copy is made for them as well).
struct SheetRequest {
    std::string frameList;
    std::string image;
    bool flippedX = false;
    // No screen shows it yet: its frames are registered now, its image decoded on first draw.
    bool deferred = false;
};

// Loads sprite sheets while something else shows (the logo): a worker thread of the lowest
// priority, so that on one core it runs only while the frames leave the core idle, reads and
// decodes the images (and mirrors them, or premultiplies them for the compositor) in order; the
// main thread does one share of the rest per poll() - a finished sheet's texture and frames
// registered, or a part of its device copies made - so that no frame does much of the work.
// finish() does what is left, for the moment the sheets are needed.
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
    bool isFinished() const { return registered_ == sheets_.size() && !uploading_; }

  private:
    struct Decoded {
        size_t index;
        SDL_Surface* images[4];  // by Texture2D::Mirror; null where not wanted or unreadable
    };
    void work();
    void registerSheet(Decoded& decoded);
    bool takeDecoded(Decoded& out, bool wait);

    std::vector<SheetRequest> sheets_;
    // Decoded premultiplied, for the compositor: no conversion on the main thread.
    bool premultiply_ = false;
    size_t registered_ = 0;
    RefPtr<Texture2D> uploading_;
    std::mutex mutex_;
    std::condition_variable ready_;  // a sheet is decoded
    std::condition_variable taken_;  // the main thread took one (or the loader stops)
    std::deque<Decoded> done_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
