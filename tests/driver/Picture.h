#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

// A picture's pixels as 0xRRGGBB, rows top to bottom.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;

    // A PNG file; empty (with the reason in error) when it cannot be read.
    static Picture load(const std::string& path, std::string& error);
    static Picture of(SDL_Surface* surface);
    bool empty() const { return rgb.empty(); }
    // Origin top-left.
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
