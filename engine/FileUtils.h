#pragma once
#include <string>

namespace engine {

// The writable folder and whole-file writes into it. The game's own files are read through
// the asset reader (engine/Assets.h), never from here.
class FileUtils {
  public:
    static FileUtils& shared();

    // Replaces the file whole: readers see the old or the new content, never a mix.
    bool writeFile(const std::string& absolutePath, const std::string& data) const;

    // The writable folder, ending with '/', created on first use. The program that starts the
    // engine gives it; until then it is empty (with one log line), and nothing is kept.
    std::string writablePath() const;
    void setWritablePath(const std::string& dir);

  private:
    std::string writablePath_;
    mutable bool reportedMissing_ = false;
};

}  // namespace engine
