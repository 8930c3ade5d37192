#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/SpriteFrame.h"

namespace engine {

// One frame as a sheet's frame list describes it, before it meets its texture.
struct SheetFrameData {
    std::string name;
    Rect rect;  // texels, origin top-left, at the frame's upright size
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    std::vector<std::string> aliases;
};

struct SheetFrameList {
    std::string textureFileName;  // as the list names it, relative to the list
    std::vector<SheetFrameData> frames;
};

// Reads the text of a frame list; listName only names it in log lines. A frame without a
// rectangle, or with a field that does not hold its finite numbers, is skipped with a log line.
// False with one log line when the text is no frame list of a known format.
bool parseSheetFrameList(std::string_view text, const std::string& listName, SheetFrameList& out);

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
