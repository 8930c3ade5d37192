/*
 * Copies image pixels out of SDL into a plain vector that tests can count and compare; load
 * decodes a file and hands the surface to of, and each frees the surface it created.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

Picture Picture::of(SDL_Surface* surface) {
    Picture picture;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return picture;
    picture.width = argb->w;
    picture.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        // Rows lie pitch bytes apart, possibly more than four per pixel, so the step is in bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) picture.rgb.push_back(row[x] & 0xffffff);
    }
    SDL_FreeSurface(argb);
    return picture;
}

Picture Picture::load(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return {};
    }
    Picture picture = of(loaded);
    SDL_FreeSurface(loaded);
    return picture;
}
