#pragma once
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

// Shrinks a picture that arrives a row at a time into a smaller ARGB8888 surface, so that the
// whole picture is never held. Each target pixel is the average of its box of source pixels,
// weighted by their alpha (a transparent pixel lends no colour to an edge). Rows are straight
// (not premultiplied) BGRA bytes, which is ARGB8888 on a little-endian machine; the source is
// at least as large as the target both ways.
class RowShrinker {
  public:
    RowShrinker(int sourceWidth, int sourceHeight, SDL_Surface* target);

    // The next source row, `sourceWidth` pixels; after the last one the target is complete.
    void addRow(const uint8_t* bgra);
    bool complete() const;

  private:
    // Where a target column's or row's box ends in the source (the next one's start).
    static int boxEnd(int index, int source, int target);
    void emitRow();

    int sourceHeight_;
    SDL_Surface* target_;
    std::vector<int> columnEnds_;
    std::vector<uint64_t> sums_;  // per target pixel: blue, green and red times alpha, alpha
    int sourceRow_ = 0;
    int targetRow_ = 0;
    int rowsInBox_ = 0;
};

}  // namespace engine
