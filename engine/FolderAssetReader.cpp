/*
 * Finds an asset by trying its name in each folder in list order, and reads the match whole into a
 * string. Reading and existence checks share one lookup, so both settle on the same file.
 */
#include "engine/FolderAssetReader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Log.h"

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    // With the error code overload, a path that can't be examined counts as no file instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string withTrailingSlash(std::string folder) {
    // "data" becomes "data/" and "data/" stays; an empty folder stays empty, as "/" would point at
    // the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

FolderAssetReader::FolderAssetReader(std::vector<std::string> folders) {
    for (std::string& folder : folders) folders_.push_back(withTrailingSlash(std::move(folder)));
}

void FolderAssetReader::install(std::vector<std::string> folders) {
    setAssetReader(std::make_shared<FolderAssetReader>(std::move(folders)));
}

std::string FolderAssetReader::pathOf(const std::string& name) const {
    if (!isAssetName(name)) return {};
    for (const std::string& folder : folders_) {
        std::string candidate = folder + name;
        // Earlier folders win: with "a/" and "b/" both holding the name, "a/" supplies it.
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FolderAssetReader::read(const std::string& name, std::string& out) const {
    out.clear();
    std::string path = pathOf(name);
    return !path.empty() && readFile(path, out);
}

// An empty file succeeds with empty output, so only the result tells it from a failure.
bool FolderAssetReader::readFile(const std::string& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logf("assets: reading '%s' failed", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

bool FolderAssetReader::exists(const std::string& name) const {
    return !pathOf(name).empty();
}

}  // namespace engine
