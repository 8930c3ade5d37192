#pragma once
#include <string>
#include <vector>

namespace atlas {

// A text-fit problem on a picture: the label's box in pixels from the picture's top left. A
// known one (of a text the run was told about) shows on the page but fails nothing.
struct Mark {
    int x = 0, y = 0, width = 0, height = 0;
    std::string problem;
    std::string text;
    bool known = false;
};

// One picture of the atlas: which screen, its file relative to the atlas folder, its size.
struct Picture {
    std::string screen;
    std::string file;
    int width = 0, height = 0;
    std::vector<Mark> marks;
};

// What one slice's process drew, kept as a small tab-separated file beside its pictures so the
// page can be written by the process that started the slices.
bool writeRecord(const std::string& path, const std::vector<Picture>& pictures);
// The pictures of a record; empty when the file cannot be read.
std::vector<Picture> readRecord(const std::string& path);

}  // namespace atlas
