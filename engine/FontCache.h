#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open fonts shared by (file, pixel size, outline width). Font files are assets, read
// once; every size of a file shares its bytes.
class FontCache {
  public:
    static FontCache* getInstance();
    ~FontCache();

    // Null when the file is missing, empty or not a font, which the first call logs by name.
    // file is a font asset or one of the system fonts.
    TTF_Font* getFont(const std::string& file, int pixelSize, int outline = 0);
    bool hasFontFile(const std::string& file);
    // The platform's own fonts (files on the device, not assets), in order of preference, for
    // labels of the system-font path that name no font asset. The program that starts the
    // engine gives them; without any such a label stays empty.
    void setSystemFonts(std::vector<std::string> files);
    const std::vector<std::string>& systemFonts() const { return systemFonts_; }
    // Closes every font (program end, tests).
    void clear();

  private:
    std::shared_ptr<const std::string> fontBytes(const std::string& file);

    std::vector<std::string> systemFonts_;
    std::map<std::string, std::shared_ptr<const std::string>> bytes_;
    std::set<std::string> refused_;  // no usable font, already logged
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
