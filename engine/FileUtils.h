#pragma once
#include <string>
#include <vector>

namespace engine {

// Resource lookup along search paths, whole-file reads, and the writable folder.
class FileUtils {
public:
    static FileUtils& shared();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Absolute or search-path-resolved path of an existing file; empty when not found.
    std::string fullPathFor(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Reads a whole file found through fullPathFor; false (and out cleared) when missing.
    bool readFile(const std::string& name, std::string& out) const;
    // Same, returning an empty string when missing.
    std::string getContents(const std::string& name) const;
    bool writeFile(const std::string& absolutePath, const std::string& data) const;

    // The writable folder, ending with '/'; created on first use. Defaults to
    // $XDG_DATA_HOME/fishing (or ~/.local/share/fishing).
    std::string writablePath() const;
    void setWritablePath(const std::string& dir);

private:
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
};

}  // namespace engine
