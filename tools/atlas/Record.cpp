/*
 * Saves pictures and their marks as lines of tab-separated text and reads them back. A picture's
 * line comes before those of its marks, and only this order ties them together: the reader hangs
 * each mark on the last picture it read. Texts are escaped when written and unescaped only after
 * the line is split, so a tab inside a label never counts as a separator.
 */
#include "tools/atlas/Record.h"

#include <fstream>
#include <sstream>

namespace atlas {
namespace {

// Texts may hold tabs and line breaks; the record keeps one field per tab.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Takes a backslash and the character after it as a pair, so an escaped backslash followed by the
// letter t stays those two characters and does not become a tab. A lone backslash at the end is
// kept.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

// An empty field after the last tab is not returned: a mark that is not known ends in a tab and
// gives 7 fields, a known one gives 8.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) out.push_back(unescape(field));
    return out;
}

}  // namespace

bool writeRecord(const std::string& path, const std::vector<Picture>& pictures) {
    std::ofstream out(path);
    for (const Picture& p : pictures) {
        out << "picture\t" << escape(p.screen) << '\t' << escape(p.file) << '\t' << p.width << '\t'
            << p.height << '\n';
        for (const Mark& m : p.marks) {
            out << "mark\t" << m.x << '\t' << m.y << '\t' << m.width << '\t' << m.height << '\t'
                << escape(m.problem) << '\t' << escape(m.text) << '\t' << (m.known ? "known" : "")
                << '\n';
        }
    }
    return bool(out.flush());
}

std::vector<Picture> readRecord(const std::string& path) {
    std::vector<Picture> pictures;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f = fields(line);
        if (f.size() == 5 && f[0] == "picture") {
            // Filled by position, so the order of Picture's fields matters here; the marks follow
            // from later lines.
            pictures.push_back({f[1], f[2], std::stoi(f[3]), std::stoi(f[4]), {}});
        } else if (f.size() >= 7 && f[0] == "mark" && !pictures.empty()) {
            pictures.back().marks.push_back({std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]),
                                             std::stoi(f[4]), f[5], f[6],
                                             f.size() > 7 && f[7] == "known"});
        }
    }
    return pictures;
}

}  // namespace atlas
