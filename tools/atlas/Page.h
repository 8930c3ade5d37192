#pragma once
#include <string>
#include <vector>

#include "tools/atlas/Record.h"
#include "tools/atlas/Slices.h"

namespace atlas {

// A slice and what its process drew (nothing when it failed).
struct SliceResult {
    Slice slice;
    bool drawn = false;
    std::vector<Picture> pictures;
};

struct Problems {
    size_t pictures = 0;
    size_t unknown = 0, known = 0;  // marks
};
Problems countProblems(const std::vector<SliceResult>& results);

// Writes root/index.html: every picture in a grid by device, labelled with its screen,
// language and device, each text-fit problem outlined in red on it and listed under it.
bool writeAtlasPage(const std::string& root, const std::vector<SliceResult>& results);

}  // namespace atlas
