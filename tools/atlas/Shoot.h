#pragma once
#include <string>
#include <vector>

#include "tools/atlas/Slices.h"

namespace atlas {

// Draws every screen and dialog of the catalog (or only those named) on the slice's device in
// its language, headless, as PNGs under root/<slice folder>/, with the text-fit problems of
// each in that folder's record; those of a text holding the text of a known id are marked
// known. Sets the engine up for itself, so it runs once per process.
bool shootSlice(const Slice& slice, const std::vector<std::string>& screens,
                const std::vector<std::string>& knownIds, const std::string& assetsDir,
                const std::string& root, std::string& error);

// The record file of a slice under the atlas folder.
std::string recordPath(const std::string& root, const Slice& slice);

}  // namespace atlas
