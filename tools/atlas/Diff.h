#pragma once
#include <string>
#include <vector>

#include "tools/atlas/Page.h"

namespace atlas {

// Compares a slice's new pictures with those of a previous atlas, in the slice's own process:
// notes in the slice's folder which pictures changed, came or went, and writes each changed
// one faded with its changed pixels in magenta under root/diff/.
bool compareSlice(const std::string& root, const std::string& previousRoot, const Slice& slice,
                  const std::vector<Picture>& pictures);

// Writes root/diff.html with only the pictures the slices found changed, come or gone: the
// previous picture, the new one and its highlight. Returns how many pictures it shows, or -1
// when the page cannot be written.
int writeDiffPage(const std::string& root, const std::string& previousRoot,
                  const std::vector<SliceResult>& results);

}  // namespace atlas
