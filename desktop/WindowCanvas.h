#pragma once
#include <memory>

#include "app/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;
typedef union pixman_image pixman_image_t;

namespace desktop {

// The device's picture in a window of any size: frames are drawn at the device size into a
// picture of their own (so screenshots and read-backs are at the device size too), which is
// shown letterboxed in whatever the window's size is now. With an SDL renderer the picture is
// a texture; with the compositor a surface, scaled smoothly into the window's surface, or the
// window's surface itself while the window has the device's size.
class WindowCanvas {
  public:
    // Null (one log line) when the renderer cannot draw into a texture.
    static std::unique_ptr<WindowCanvas> create(SDL_Renderer* renderer, int width, int height);
    // The picture is made when the window first has another size (one log line when there is
    // no memory for it; nothing is drawn then).
    static std::unique_ptr<WindowCanvas> createForSurface(SDL_Window* window, int width,
                                                          int height);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    // Drawing (and reading pixels back) goes to the device-size picture from here on.
    void beginFrame();
    // The compositor's: what to draw this frame into; null with a renderer, or without memory.
    SDL_Surface* target() const { return target_; }
    // Puts the picture in the window, with black bars; the caller presents.
    void show();
    // Where the last show() put the picture, in output pixels (empty before the first).
    const app::PixelRect& shownRect() const { return shown_; }

  private:
    WindowCanvas(int width, int height) : width_(width), height_(height) {}
    void showSurface();
    SDL_Surface* pictureSurface();
    pixman_image_t* wrap(SDL_Surface* surface, SDL_Surface*& wrapped, pixman_image_t*& image);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool surfaceFailed_ = false;
    SDL_Surface* target_ = nullptr;
    // pixman's views of the picture and of the window's surface, kept while they are the same.
    SDL_Surface* pictureWrapped_ = nullptr;
    pixman_image_t* pictureImage_ = nullptr;
    SDL_Surface* windowWrapped_ = nullptr;
    pixman_image_t* windowImage_ = nullptr;
    int width_, height_;
    app::PixelRect shown_;
};

}  // namespace desktop
