/*
 * Sets a window's resizing rules and builds its icon from one sprite sheet frame. loadIcon() finds
 * the frame in the sheet's list and loads the texture, squareIcon() samples it into a small
 * square, and dressWindow() gives that to SDL. A failed step returns a null Surface, which ends in
 * a log line.
 */
#include "desktop/WindowLook.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

namespace desktop {
namespace {

constexpr const char* kIconSheet = "main-6.plist";
constexpr const char* kIconFrame = "quillan_popup.png";
constexpr int kIconSide = 64;
// The smallest window still worth playing in, in window points.
constexpr int kMinimumWindowSide = 160;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface loadImage(const std::string& name) {
    std::string bytes;
    if (!engine::readAsset(name, bytes)) return nullptr;
    // The stream reads from `bytes` without copying, so the string must outlive the decoding.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the loader close the stream, on failure too.
    Surface loaded(IMG_Load_RW(stream, 1));
    if (!loaded) return nullptr;
    // texel() reads 32-bit pixels, so the image is converted whatever its file's format.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Coordinates are clamped to the edge so that a frame reaching past the sheet reads no foreign
// memory. The pitch counts bytes, hence the row is found before the cast.
uint32_t texel(const SDL_Surface& sheet, int x, int y) {
    x = std::clamp(x, 0, sheet.w - 1);
    y = std::clamp(y, 0, sheet.h - 1);
    const auto* row = static_cast<const uint8_t*>(sheet.pixels) + y * sheet.pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// The frame scaled into a transparent square, aspect kept. A rotated frame lies turned 90°
// clockwise in the sheet.
Surface squareIcon(const SDL_Surface& sheet, const engine::SheetFrameData& frame) {
    Surface icon(
        SDL_CreateRGBSurfaceWithFormat(0, kIconSide, kIconSide, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon) return nullptr;
    float width = frame.rect.size.width, height = frame.rect.size.height;
    // The longer side fills the icon: a 100x50 frame gets scale 0.64, covers 64x32, and has left 0
    // and top 16.
    float scale = kIconSide / std::max(width, height);
    float left = (kIconSide - width * scale) / 2, top = (kIconSide - height * scale) / 2;
    auto* pixels = static_cast<uint32_t*>(icon->pixels);
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            // Maps the icon pixel's centre back into the frame. In the 100x50 case row 16 gives v
            // = 0.78, the frame's first row, while row 15 gives a negative v and stays
            // transparent.
            float u = (x + 0.5f - left) / scale, v = (y + 0.5f - top) / scale;
            uint32_t colour = 0;
            if (u >= 0 && v >= 0 && u < width && v < height) {
                int iu = static_cast<int>(u), iv = static_cast<int>(v);
                int ox = static_cast<int>(frame.rect.origin.x);
                int oy = static_cast<int>(frame.rect.origin.y);
                // The rect holds the upright size, so the turned frame covers height by width in
                // the sheet. Its top row runs down the rightmost column: with height 50, iv = 0
                // reads column ox + 49 and iu counts downwards.
                colour = frame.rotated
                             ? texel(sheet, ox + static_cast<int>(height) - 1 - iv, oy + iu)
                             : texel(sheet, ox + iu, oy + iv);
            }
            pixels[y * (icon->pitch / 4) + x] = colour;
        }
    }
    return icon;
}

Surface loadIcon() {
    engine::SheetFrameList list;
    std::string text;
    if (!engine::readAsset(kIconSheet, text) ||
        !engine::parseSheetFrameList(text, kIconSheet, list)) {
        return nullptr;
    }
    auto frame = std::find_if(list.frames.begin(), list.frames.end(),
                              [](const auto& f) { return f.name == kIconFrame; });
    if (frame == list.frames.end()) return nullptr;
    Surface sheet = loadImage(engine::assetFolderOf(kIconSheet) + list.textureFileName);
    return sheet ? squareIcon(*sheet, *frame) : nullptr;
}

}  // namespace

void dressWindow(SDL_Window* window) {
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowMinimumSize(window, kMinimumWindowSide, kMinimumWindowSide);
    Surface icon = loadIcon();
    if (!icon) {
        engine::logf("window: no icon (%s %s not found)", kIconSheet, kIconFrame);
        return;
    }
    // SDL keeps its own copy, so the surface may be freed on return.
    SDL_SetWindowIcon(window, icon.get());
}

}  // namespace desktop
