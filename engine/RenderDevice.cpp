/*
 * Opens the place where frames are drawn and moves finished pixels out of it. open tries a window
 * first, then an offscreen surface with a software renderer; which of window_, surface_, renderer_
 * and windowSurface_ are set afterwards tells the other methods how to size, present and read the
 * frame. A window that shows its own surface has no renderer, so readPixels returns an empty frame
 * there. Screenshots go through readPixels to savePng, which treats an empty frame as failure.
 */
#include "engine/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

// Video drivers that have no screen to show a window on.
bool isDisplaylessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

Color4B FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    uint32_t p = argb[static_cast<size_t>(y) * width + x];
    // Alpha is in the top byte, then red, green and blue: 0x80FF4020 gives {255, 64, 32, 128}.
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

std::unique_ptr<RenderDevice> RenderDevice::open(const RenderDeviceConfig& config) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    // A failed openWindow leaves window_ null, so the same device can go on to openOffscreen. It
    // may have started SDL's video by then; ownsVideo_ remembers that for the destructor.
    if (!config.headless && device->openWindow(config)) return device;
    if (device->openOffscreen(config)) return device;
    return nullptr;
}

bool RenderDevice::openWindow(const RenderDeviceConfig& config) {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    // Checked before SDL's video starts, so asking for such a driver by environment costs no
    // start-up. The check after it covers a driver that SDL chose itself or that was already
    // running.
    if (isDisplaylessDriver(wanted)) return false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logf("display: no video (%s); drawing offscreen", SDL_GetError());
            return false;
        }
        // Set just when this device started the video subsystem, so that the destructor does not
        // shut down one that was already running.
        ownsVideo_ = true;
    }
    if (isDisplaylessDriver(SDL_GetCurrentVideoDriver())) return false;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, 0);
    if (!window_) {
        logf("display: cannot open a window (%s); drawing offscreen", SDL_GetError());
        return false;
    }
    if (config.windowSurface) {
        // Without a renderer on it, SDL shows the window's surface as it is.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window_)) {
            windowSurface_ = true;
            return true;
        }
        logf("display: the window has no surface (%s); drawing offscreen", SDL_GetError());
        SDL_DestroyWindow(window_);
        // window_ must be null again before going offscreen: isHeadless() and surface() judge by
        // it, and the destructor would destroy the window a second time.
        window_ = nullptr;
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A software renderer draws into the window's own surface. Left to itself, SDL shows that
    // surface through a second, GL renderer, which without a GPU is a software GL: about
    // 100 MB more and every frame uploaded once more. An environment setting still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // Without an accelerated renderer the window is still usable with SDL's software one, asked
    // for without vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        logf("display: cannot create a renderer (%s); drawing offscreen", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

bool RenderDevice::openOffscreen(const RenderDeviceConfig& config) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into surface_, which therefore has to outlive it. If the surface
    // could not be made, renderer_ stays null and the check below reports both failures.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        logf("display: cannot create an offscreen %dx%d surface: %s", config.width, config.height,
             SDL_GetError());
        return false;
    }
    return true;
}

// Tears down in reverse order of creation: the textures are told while the renderer still exists,
// the renderer goes before the window or surface it draws into, and the video subsystem goes last.
RenderDevice::~RenderDevice() {
    if (renderer_) {
        Texture2D::forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Surface* RenderDevice::surface() {
    if (windowSurface_) return SDL_GetWindowSurface(window_);
    return window_ ? nullptr : surface_;
}

Size RenderDevice::pixelSize() const {
    int width = 0, height = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    } else if (window_) {
        SDL_GetWindowSizeInPixels(window_, &width, &height);
    }
    return Size(float(width), float(height));
}

void RenderDevice::present() {
    if (windowSurface_) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

// width and height are filled in only after the read succeeds, so a failed read yields a frame of
// size 0 x 0 with no pixels.
FramePixels RenderDevice::readPixels() const {
    FramePixels frame;
    if (!renderer_) return frame;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width <= 0 || height <= 0) return frame;
    frame.argb.resize(static_cast<size_t>(width) * height);
    // The rows are packed without padding, so the pitch is four bytes per pixel: 2560 for a frame
    // 640 wide.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.argb.data(),
                             width * 4) != 0) {
        logf("display: cannot read the frame back: %s", SDL_GetError());
        frame.argb.clear();
        return frame;
    }
    frame.width = width;
    frame.height = height;
    return frame;
}

FramePixels RenderDevice::pixelsOf(const SDL_Surface* surface) {
    FramePixels frame;
    if (!surface || surface->format->BytesPerPixel != 4) return frame;
    frame.width = surface->w;
    frame.height = surface->h;
    frame.argb.resize(size_t(surface->w) * size_t(surface->h));
    // Copied row by row because a surface's pitch may be larger than its width times four, while
    // the frame's rows are packed.
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(&frame.argb[size_t(y) * size_t(surface->w)],
                    static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                    size_t(surface->w) * 4);
    }
    return frame;
}

bool RenderDevice::saveScreenshot(const std::string& path) const {
    return savePng(readPixels(), path);
}

bool RenderDevice::savePng(const FramePixels& frame, const std::string& path) {
    if (frame.empty()) return false;
    // The surface borrows the frame's pixels instead of copying them, so freeing it below leaves
    // them alone. The const_cast is only for SDL's signature; saving just reads them.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame.argb.data()), frame.width, frame.height, 32, frame.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    bool saved = image && IMG_SavePNG(image, path.c_str()) == 0;
    if (!saved) logf("screenshot: cannot write %s: %s", path.c_str(), SDL_GetError());
    if (image) SDL_FreeSurface(image);
    return saved;
}

}  // namespace engine
