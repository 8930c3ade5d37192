/*
 * Shrinks an image by box averaging while its rows arrive, holding sums for a single target row
 * instead of the whole source. The constructor fixes where each target column's box ends; addRow
 * adds a source row into the sums, and the row that completes a box makes emitRow write the
 * averages and clear the sums. Rows must come in order from the top, and the target's pixels must
 * stay valid until the last one.
 */
#include "engine/RowShrinker.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

RowShrinker::RowShrinker(int sourceWidth, int sourceHeight, SDL_Surface* target)
    : sourceHeight_(sourceHeight),
      target_(target),
      columnEnds_(static_cast<size_t>(target->w)),
      sums_(static_cast<size_t>(target->w) * 4) {
    for (int column = 0; column < target->w; ++column) {
        columnEnds_[static_cast<size_t>(column)] = boxEnd(column, sourceWidth, target->w);
    }
}

// The source index just past a target pixel's box. Shrinking 10 to 4 gives ends 2, 5, 7 and 10:
// boxes differ by at most one, leave no gaps, and the last ends exactly at the source's edge. The
// 64-bit product cannot overflow.
int RowShrinker::boxEnd(int index, int source, int target) {
    return static_cast<int>(int64_t{index + 1} * source / target);
}

bool RowShrinker::complete() const {
    return targetRow_ == target_->h;
}

void RowShrinker::addRow(const uint8_t* bgra) {
    if (complete()) return;
    int x = 0;
    for (size_t column = 0; column < columnEnds_.size(); ++column) {
        uint64_t* sum = &sums_[column * 4];
        for (; x < columnEnds_[column]; ++x) {
            const uint8_t* pixel = bgra + 4 * x;
            const uint64_t alpha = pixel[3];
            // Colours are weighted by alpha so that transparent pixels do not tint the average.
            sum[0] += pixel[0] * alpha;
            sum[1] += pixel[1] * alpha;
            sum[2] += pixel[2] * alpha;
            sum[3] += alpha;
        }
    }
    ++sourceRow_;
    ++rowsInBox_;
    if (sourceRow_ == boxEnd(targetRow_, sourceHeight_, target_->h)) emitRow();
}

void RowShrinker::emitRow() {
    auto* out = static_cast<uint8_t*>(target_->pixels) + targetRow_ * target_->pitch;
    int start = 0;
    for (size_t column = 0; column < columnEnds_.size(); ++column) {
        uint64_t* sum = &sums_[column * 4];
        const uint64_t area = uint64_t(columnEnds_[column] - start) * uint64_t(rowsInBox_);
        start = columnEnds_[column];
        uint8_t* pixel = out + 4 * column;
        const uint64_t alpha = sum[3];
        for (int channel = 0; channel < 3; ++channel) {
            // Adding half the divisor rounds to nearest. A pixel of blue 200 at alpha 255 beside a
            // fully transparent one gives blue 200 and alpha (255 + 1) / 2 = 128.
            pixel[channel] = alpha ? static_cast<uint8_t>((sum[channel] + alpha / 2) / alpha) : 0;
        }
        pixel[3] = static_cast<uint8_t>((alpha + area / 2) / std::max<uint64_t>(area, 1));
        std::fill(sum, sum + 4, 0);
    }
    rowsInBox_ = 0;
    ++targetRow_;
}

}  // namespace engine
