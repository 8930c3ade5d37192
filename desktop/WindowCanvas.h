#pragma once
#include <memory>

#include "app/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace desktop {

// The device's picture in a window of any size: frames are drawn at the device size into a
// texture of their own (so screenshots and read-backs are at the device size too), which is
// shown letterboxed in whatever the window's size is now.
class WindowCanvas {
  public:
    // Null (one log line) when the renderer cannot draw into a texture.
    static std::unique_ptr<WindowCanvas> create(SDL_Renderer* renderer, int width, int height);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    // Drawing (and reading pixels back) goes to the device-size picture from here on.
    void beginFrame();
    // Puts the picture in the window, with black bars; the caller presents.
    void show();
    // Where the last show() put the picture, in output pixels (empty before the first).
    const app::PixelRect& shownRect() const { return shown_; }

  private:
    WindowCanvas(SDL_Renderer* renderer, SDL_Texture* picture, int width, int height)
        : renderer_(renderer), picture_(picture), width_(width), height_(height) {}

    SDL_Renderer* renderer_;
    SDL_Texture* picture_;
    int width_, height_;
    app::PixelRect shown_;
};

}  // namespace desktop
