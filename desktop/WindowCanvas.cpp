#include "desktop/WindowCanvas.h"

#include <SDL.h>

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
    return std::unique_ptr<WindowCanvas>(new WindowCanvas(renderer, picture, width, height));
}

WindowCanvas::~WindowCanvas() {
    if (SDL_GetRenderTarget(renderer_) == picture_) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(picture_);
}

void WindowCanvas::beginFrame() {
    SDL_SetRenderTarget(renderer_, picture_);
}

void WindowCanvas::show() {
    SDL_SetRenderTarget(renderer_, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    shown_ = app::letterbox({float(width_), float(height_)}, {float(width), float(height)});
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect to{shown_.x, shown_.y, shown_.width, shown_.height};
    SDL_RenderCopy(renderer_, picture_, nullptr, &to);
}

}  // namespace desktop
