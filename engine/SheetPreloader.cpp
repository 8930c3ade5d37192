/*
 * Sheet images are decoded on a worker thread and turned into cached textures and sprite frames on
 * the main thread. Decoded sheets pass through done_ under mutex_: ready_ wakes the main thread
 * when one arrives, taken_ wakes the worker when the queue empties or the loader stops. Neither
 * thread writes sheets_ or premultiply_ after construction, so both read them without the lock,
 * while registered_ and uploading_ belong to the main thread.
 */
#include "engine/SheetPreloader.h"

#include <pthread.h>
#include <sched.h>

#include "engine/Assets.h"
#include "engine/ImageDecoder.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

// worker_ is the last member declared, so it is built last: the mutex, conditions and queue
// already exist when work() starts.
SheetPreloader::SheetPreloader(std::vector<SheetRequest> sheets)
    : sheets_(std::move(sheets)),
      premultiply_(Texture2D::isCompositorOnly()),
      worker_([this] { work(); }) {}

SheetPreloader::~SheetPreloader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot test the flag and then fall asleep past the
        // notify.
        stopping_ = true;
    }
    taken_.notify_one();
    worker_.join();
    for (Decoded& decoded : done_) {
        for (SDL_Surface* image : decoded.images) SDL_FreeSurface(image);
    }
}

void SheetPreloader::work() {
#ifdef __linux__
    // Idle scheduling: the frame always goes first; finish() waits, so then the worker runs.
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
    for (size_t i = 0; i < sheets_.size(); ++i) {
        {
            // One decoded sheet waiting is enough: more would only hold memory.
            std::unique_lock<std::mutex> lock(mutex_);
            taken_.wait(lock, [this] { return stopping_ || done_.empty(); });
            if (stopping_) return;
        }
        const SheetRequest& sheet = sheets_[i];
        Decoded decoded{i, {}};
        std::string bytes;
        if (sheet.deferred) {
            // Registered on the main thread without pixels.
        } else if (readAsset(sheet.image, bytes)) {
            decoded.images[Texture2D::kUnmirrored] = decodeImage(bytes, sheet.image);
        } else {
            logf("texture: image file '%s' not found", sheet.image.c_str());
        }
        if (sheet.flippedX && decoded.images[Texture2D::kUnmirrored]) {
            decoded.images[Texture2D::kMirrorX] =
                mirroredImage(decoded.images[Texture2D::kUnmirrored], Texture2D::kMirrorX);
        }
        if (premultiply_ && decoded.images[Texture2D::kUnmirrored]) {
            premultiplyInPlace(decoded.images[Texture2D::kUnmirrored]);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // A sheet whose image could not be read is queued too; otherwise registered_ would not
        // reach sheets_.size() and finish() would wait forever.
        done_.push_back(decoded);
        ready_.notify_one();
    }
}

void SheetPreloader::poll() {
    if (uploading_) {
        // No further sheet is taken while this texture has steps left, as uploading_ holds just
        // one.
        if (!uploading_->stepUploadAhead()) uploading_ = nullptr;
        return;
    }
    Decoded decoded;
    if (takeDecoded(decoded, false)) registerSheet(decoded);
}

void SheetPreloader::finish() {
    while (!isFinished()) {
        if (uploading_) {
            poll();
            continue;
        }
        // With no upload running, isFinished() was false because sheets are still unregistered, so
        // the worker will deliver one and the wait ends.
        Decoded decoded;
        if (takeDecoded(decoded, true)) registerSheet(decoded);
    }
}

bool SheetPreloader::takeDecoded(Decoded& out, bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wait) ready_.wait(lock, [this] { return !done_.empty(); });
    if (done_.empty()) return false;
    // Copies the raw surface pointers; the pop drops the queue's copy, so freeing them is now the
    // caller's job.
    out = done_.front();
    done_.pop_front();
    taken_.notify_one();
    return true;
}

// The texture goes into the shared cache under its path before the frame list is read, so the
// list finds it there instead of decoding the image again.
void SheetPreloader::registerSheet(Decoded& decoded) {
    const SheetRequest& sheet = sheets_[decoded.index];
    ++registered_;
    SDL_Surface* image = decoded.images[Texture2D::kUnmirrored];
    // Cleared so that the loop below does not free the surface handed to createWithSurface().
    decoded.images[Texture2D::kUnmirrored] = nullptr;
    if (sheet.deferred) {
        if (Texture2D* texture = Texture2D::createDeferred(sheet.image)) {
            TextureCache::getInstance()->addTexture(sheet.image, texture);
        }
    } else if (Texture2D* texture =
                   Texture2D::createWithSurface(image, sheet.image, premultiply_)) {
        TextureCache::getInstance()->addTexture(sheet.image, texture);
        if (texture->beginUploadAhead(decoded.images)) uploading_ = texture;
    }
    for (SDL_Surface*& mirrored : decoded.images) {
        SDL_FreeSurface(mirrored);
        mirrored = nullptr;
    }
    if (!sheet.frameList.empty()) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.frameList, sheet.image);
    }
}

}  // namespace engine
