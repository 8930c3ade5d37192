#pragma once
#include <string>
#include <vector>

#include "tools/atlas/Page.h"

namespace atlas {

// Compares the pictures of this atlas with those of a previous one and writes root/diff.html
// with only the pictures that changed, came or went: the previous picture, the new one, and
// the new one faded with its changed pixels in magenta (under root/diff/). Returns how many
// pictures it shows, or -1 when the page cannot be written.
int writeDiffPage(const std::string& root, const std::string& previousRoot,
                  const std::vector<SliceResult>& results);

}  // namespace atlas
