#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open fonts shared by (file, pixel size, outline width). Font files are found through
// FileUtils and read once; every size of a file shares its bytes.
class FontCache {
  public:
    static FontCache* getInstance();
    ~FontCache();

    // Null when the file is missing or not a font (the caller says so in its own log line).
    TTF_Font* getFont(const std::string& file, int pixelSize, int outline = 0);
    bool hasFontFile(const std::string& file);
    // Closes every font (program end, tests).
    void clear();

  private:
    std::shared_ptr<const std::string> fontBytes(const std::string& file);

    std::map<std::string, std::shared_ptr<const std::string>> bytes_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
