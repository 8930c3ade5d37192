#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A frame read back from the device, ARGB8888, rows top to bottom.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;

    bool empty() const { return argb.empty(); }
    // The pixel at device coordinates (origin top-left); transparent black outside.
    Color4B at(int x, int y) const;
};

struct RenderDeviceConfig {
    int width = 640;
    int height = 1136;
    std::string title = "fishing";
    // Draw into an offscreen software surface even when a display is available.
    bool headless = false;
    bool vsync = true;
    // The window shows a surface of its own that the compositor draws into, instead of an
    // SDL renderer's frames.
    bool windowSurface = false;
};

// Where frames are drawn: a window with an accelerated renderer (or its own surface, for the
// compositor) when there is a display, otherwise a software renderer on an offscreen ARGB8888
// surface of the frame size, so screenshots work without any display.
class RenderDevice {
  public:
    // Null (one log line) when neither a window nor an offscreen surface can be made.
    static std::unique_ptr<RenderDevice> open(const RenderDeviceConfig& config);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Null for a window that shows its own surface.
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The pixels the compositor draws into: the offscreen surface, or the window's own
    // surface (fetched again after the window changed size); null for a window with a
    // renderer.
    SDL_Surface* surface();
    // Null when headless.
    SDL_Window* window() const { return window_; }
    bool isHeadless() const { return window_ == nullptr; }
    // The drawable size in pixels.
    Size pixelSize() const;

    // Shows the frame in the window (headless: finishes it on the surface). Read pixels or
    // take screenshots before presenting: a window's back buffer is undefined afterwards.
    void present();
    FramePixels readPixels() const;
    // Writes the current frame as a PNG; false (one log line) when it cannot.
    bool saveScreenshot(const std::string& path) const;
    static bool savePng(const FramePixels& frame, const std::string& path);
    // A copy of an ARGB8888 surface's pixels.
    static FramePixels pixelsOf(const SDL_Surface* surface);

  private:
    RenderDevice() = default;
    bool openWindow(const RenderDeviceConfig& config);
    bool openOffscreen(const RenderDeviceConfig& config);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool windowSurface_ = false;
    bool ownsVideo_ = false;
};

}  // namespace engine
