#pragma once
#include <string>
#include <unordered_map>

#include "data/FishInfo.h"

namespace lab {

struct HalfSize {
    float width = 0, height = 0;
};

// The on-screen half sizes of the hook and of each table row's swimming sprite, read from the
// generated sprite sheets' frame lists (their frames' untrimmed sizes).
class ObjectSizes {
  public:
    // Reads the frame lists "main-0.plist" to "main-6.plist" through the asset reader; false
    // with a message when the hook's frame is missing.
    bool load(std::string& error);

    HalfSize hook() const { return hook_; }
    // A row's swimming sprite at its scale of 0.75; a row without frames gets a die's size.
    HalfSize of(const FishInfo& row) const;

  private:
    std::unordered_map<std::string, HalfSize> frames_;
    HalfSize hook_;
};

}  // namespace lab
