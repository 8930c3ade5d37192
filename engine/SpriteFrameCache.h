#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

// The shared registry of named sprite frames, filled from sheet frame lists in the XML
// property-list format (versions 2 and 3).
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Reads the frame list and registers its frames on textureFile (when empty: the texture the
    // list names, beside the list). A missing or broken list logs one line and adds nothing.
    // Returns the number of frames added.
    size_t addSpriteFramesWithFile(const std::string& plistFile,
                                   const std::string& textureFile = {});
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null and one log line when the name is unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    // Forgets the frames a list added (sprites that use them keep them alive).
    void removeSpriteFramesFromFile(const std::string& plistFile);
    void removeSpriteFrames();
    // Every registered name, sorted.
    std::vector<std::string> getSpriteFrameNames() const;

  private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> namesByFile_;
};

}  // namespace engine
