/*
 * Keeps a picture of fixed size and shows it letterboxed in a window whose size may change. There
 * are two modes, told apart by picture_: a texture drawn through an SDL renderer, or a surface
 * drawn into by the caller and scaled with pixman. Each frame runs beginFrame(), the drawing, then
 * show(). In surface mode beginFrame() picks target_, and show() compares it with the window's
 * surface to learn whether a copy is needed.
 */
#include "desktop/WindowCanvas.h"

#include <SDL.h>
#include <pixman.h>

#include "engine/Log.h"

namespace desktop {

std::unique_ptr<WindowCanvas> WindowCanvas::create(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture) {
        engine::logf("window: cannot make a %dx%d picture to draw into: %s", width, height,
                     SDL_GetError());
        return nullptr;
    }
    // The picture is opaque: copied, not blended.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    std::unique_ptr<WindowCanvas> canvas(new WindowCanvas(width, height));
    // The renderer is borrowed and must outlive the canvas, as the destructor still calls it to
    // release the texture.
    canvas->renderer_ = renderer;
    canvas->picture_ = picture;
    return canvas;
}

std::unique_ptr<WindowCanvas> WindowCanvas::createForSurface(SDL_Window* window, int width,
                                                             int height) {
    std::unique_ptr<WindowCanvas> canvas(new WindowCanvas(width, height));
    canvas->window_ = window;
    return canvas;
}

WindowCanvas::~WindowCanvas() {
    if (picture_) {
        if (SDL_GetRenderTarget(renderer_) == picture_) SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(picture_);
    }
    // The pixman images only point into the surfaces' pixels, so they go before the surface does.
    // The window's own surface belongs to SDL and is not freed here.
    if (pictureImage_) pixman_image_unref(pictureImage_);
    if (windowImage_) pixman_image_unref(windowImage_);
    if (surface_) SDL_FreeSurface(surface_);
}

void WindowCanvas::beginFrame() {
    if (picture_) {
        SDL_SetRenderTarget(renderer_, picture_);
        return;
    }
    // A window of the device's size shows the frame as it is drawn: no copy.
    SDL_Surface* shown = SDL_GetWindowSurface(window_);
    // Asked again each frame, because resizing a window invalidates its surface. For a 960x640
    // canvas, a 960x640 ARGB8888 window is drawn into directly; a 1200x800 one gets the separate
    // surface.
    bool sameSize = shown && shown->w == width_ && shown->h == height_ &&
                    shown->format->format == SDL_PIXELFORMAT_ARGB8888;
    target_ = sameSize ? shown : pictureSurface();
}

// Made when the window first has another size than the device's.
SDL_Surface* WindowCanvas::pictureSurface() {
    // A failure is remembered, so the allocation is tried and logged once, and later frames get
    // null at once. A surface once made is kept even if the window returns to the device's size.
    if (surface_ || surfaceFailed_) return surface_;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        surfaceFailed_ = true;
        engine::logf("window: cannot make a %dx%d picture to draw into: %s", width_, height_,
                     SDL_GetError());
    }
    return surface_;
}

void WindowCanvas::show() {
    if (!picture_) {
        showSurface();
        return;
    }
    // The target must be the window before the size is asked for: while a texture is the target,
    // SDL reports the texture's size.
    SDL_SetRenderTarget(renderer_, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    shown_ = app::letterbox({float(width_), float(height_)}, {float(width), float(height)});
    // Clipping left over from earlier drawing would cut the copy. The clear paints the whole
    // output black, and what the picture does not cover remains as the bars.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect to{shown_.x, shown_.y, shown_.width, shown_.height};
    SDL_RenderCopy(renderer_, picture_, nullptr, &to);
}

// Returns a pixman view of the surface, reusing `image` while it still fits. If pixman cannot make
// one, `image` stays null and the next call tries again.
pixman_image_t* WindowCanvas::wrap(SDL_Surface* surface, SDL_Surface*& wrapped,
                                   pixman_image_t*& image) {
    // A surface made anew (the window resized) may come back at the same address.
    bool same = image && surface == wrapped &&
                pixman_image_get_data(image) == static_cast<uint32_t*>(surface->pixels) &&
                pixman_image_get_width(image) == surface->w &&
                pixman_image_get_height(image) == surface->h;
    if (!same) {
        if (image) pixman_image_unref(image);
        image = pixman_image_create_bits(PIXMAN_x8r8g8b8, surface->w, surface->h,
                                         static_cast<uint32_t*>(surface->pixels), surface->pitch);
        wrapped = surface;
    }
    return image;
}

void WindowCanvas::showSurface() {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return;
    shown_ = app::letterbox({float(width_), float(height_)}, {float(window->w), float(window->h)});
    // The rectangle is already updated, so shownRect() is right even when the frame was drawn
    // straight into the window and nothing needs copying.
    if (target_ == window || !surface_) return;
    SDL_Rect all{0, 0, window->w, window->h};
    SDL_FillRect(window, &all, SDL_MapRGB(window->format, 0, 0, 0));
    // Also keeps the divisions below from dividing by zero.
    if (shown_.width <= 0 || shown_.height <= 0) return;
    // The pixman view assumes 32-bit pixels; for other depths SDL scales and converts.
    if (window->format->BytesPerPixel != 4) {
        SDL_Rect to{shown_.x, shown_.y, shown_.width, shown_.height};
        SDL_BlitScaled(surface_, nullptr, window, &to);
        return;
    }
    pixman_image_t* from = wrap(surface_, pictureWrapped_, pictureImage_);
    pixman_image_t* to = wrap(window, windowWrapped_, windowImage_);
    if (!from || !to) return;
    pixman_transform scale;
    // pixman's transform leads from destination to source, so the factor is the inverse of the
    // visible scaling: a 960-wide picture shown 480 wide gets 2.0, and output column 100 reads
    // near source column 200. It is set on every call because the image is cached while the
    // window's size may change.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(width_) / shown_.width),
                                pixman_double_to_fixed(double(height_) / shown_.height));
    pixman_image_set_transform(from, &scale);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, shown_.x, shown_.y,
                             shown_.width, shown_.height);
}

}  // namespace desktop
