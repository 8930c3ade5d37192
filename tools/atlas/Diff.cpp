/*
 * Finds the differences between two atlases and shows them on a page, in two steps joined by a
 * tab-separated list in each slice's folder. compareSlice writes the list, sorting files into new,
 * changed and gone, and saves a highlight for the changed ones; writeDiffPage later reads the
 * lists back and never opens a picture. A slice's folder must exist before its comparison and its
 * list must be complete before the page is written. File names are relative to an atlas root, so
 * one name finds the picture in both atlases.
 */
#include "tools/atlas/Diff.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "tools/atlas/Html.h"
#include "tools/atlas/Record.h"
#include "tools/atlas/Shoot.h"

namespace atlas {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Converts each picture to the same 32-bit format, so that pixels can be compared as whole words
// whatever the file held. A file that cannot be loaded gives a null surface.
Surface loadArgb(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
}

uint32_t pixel(const SDL_Surface& s, int x, int y) {
    // The pitch is a row's length in bytes and may include padding, so it is divided by 4 for
    // words rather than replaced by the width.
    return static_cast<const uint32_t*>(s.pixels)[size_t(y) * (s.pitch / 4) + x];
}

// Unchanged pixels as a light grey of their brightness, so the changed ones stand out.
uint32_t faded(uint32_t argb) {
    uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    // The weights add up to 256, so brightness runs from 0 to 255 and the grey from 190 for black
    // to 190 + 60 = 250 for white. No faded pixel can thus equal the magenta of kChanged.
    uint32_t grey = 190 + (r * 77 + g * 150 + b * 29) / 256 * 60 / 255;
    return 0xff000000u | grey << 16 | grey << 8 | grey;
}

constexpr uint32_t kChanged = 0xffff00ffu;

// The count of changed pixels (every pixel when the sizes differ); writes the highlight.
long compare(const SDL_Surface& before, const SDL_Surface& after, const std::string& highlight) {
    // With different sizes the old picture is never read, as a position in the new one may lie
    // outside it. The count is then the new width times the new height.
    const bool sameSize = before.w == after.w && before.h == after.h;
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, after.w, after.h, 32, SDL_PIXELFORMAT_ARGB8888),
                SDL_FreeSurface);
    long changed = 0;
    for (int y = 0; y < after.h; ++y) {
        for (int x = 0; x < after.w; ++x) {
            uint32_t now = pixel(after, x, y);
            bool differs = !sameSize || pixel(before, x, y) != now;
            changed += differs;
            if (out)
                static_cast<uint32_t*>(out->pixels)[size_t(y) * (out->pitch / 4) + x] =
                    differs ? kChanged : faded(now);
        }
    }
    // Without a surface for the highlight the count is still right; only the file is left out. The
    // folders are made here because picture names may contain folders of their own.
    if (changed > 0 && out) {
        std::filesystem::create_directories(std::filesystem::path(highlight).parent_path());
        IMG_SavePNG(out.get(), highlight.c_str());
    }
    return changed;
}

// Each picture links to its own file, so a click opens it in full size.
std::string image(const std::string& file, const std::string& caption) {
    return "<div><div class=\"pic\"><a href=\"" + escapeHtml(file) +
           "\"><img loading=\"lazy\" src=\"" + escapeHtml(file) + "\" alt=\"\"></a></div>" +
           escapeHtml(caption) + "</div>";
}

// All three paths are used as links from root/diff.html, so the previous picture's path must
// already be relative to root.
std::string changedFigure(const std::string& file, const std::string& previous, long pixels,
                          const std::string& highlight) {
    std::string html = "<figure><figcaption>" + escapeHtml(file) + ": " + std::to_string(pixels) +
                       " pixels changed</figcaption><div class=\"triple\">";
    html += image(previous, "before") + image(file, "after") + image(highlight, "changed");
    return html + "</div></figure>\n";
}

std::string lonelyFigure(const std::string& file, const std::string& what) {
    return "<figure><figcaption>" + escapeHtml(file) + ": " + what + "</figcaption>" +
           image(file, "") + "</figure>\n";
}

// Reading through the buffer iterators leaves the stream state alone, so good() still tells
// whether the file was opened. An unreadable file therefore differs from an empty one, though both
// give an empty string.
bool sameBytes(const std::string& a, const std::string& b) {
    std::ifstream left(a, std::ios::binary), right(b, std::ios::binary);
    std::string x{std::istreambuf_iterator<char>(left), {}};
    std::string y{std::istreambuf_iterator<char>(right), {}};
    return left.good() == right.good() && x == y;
}

// A path from the atlas folder to a file of the previous atlas.
std::string relativeTo(const std::string& root, const std::string& path) {
    // For the root out/new, the file out/old/a.png becomes ../old/a.png.
    return std::filesystem::relative(std::filesystem::absolute(path),
                                     std::filesystem::absolute(root))
        .string();
}

}  // namespace

// Shared by the writer and the reader of the list, so both agree on its place.
std::string changesPath(const std::string& root, const Slice& slice) {
    return root + "/" + slice.folder() + "/changes.tsv";
}

bool compareSlice(const std::string& root, const std::string& previousRoot, const Slice& slice,
                  const std::vector<Picture>& pictures) {
    std::ofstream out(changesPath(root, slice));
    std::set<std::string> current;
    for (const Picture& picture : pictures) {
        // Noted before any of the early exits below, or a new or unchanged picture could be listed
        // as gone.
        current.insert(picture.file);
        const std::string previous = previousRoot + "/" + picture.file;
        if (!std::filesystem::exists(previous)) {
            out << "new\t" << picture.file << "\n";
            continue;
        }
        // The pictures are written the same way each time: equal files, equal pictures.
        if (sameBytes(previous, root + "/" + picture.file)) continue;
        Surface before = loadArgb(previous), after = loadArgb(root + "/" + picture.file);
        if (!before || !after) continue;
        long changed = compare(*before, *after, root + "/diff/" + picture.file);
        if (changed > 0) out << "changed\t" << picture.file << "\t" << changed << "\n";
    }
    // The previous atlas's own record names what it drew; whatever the current run did not draw
    // again is gone.
    for (const Picture& picture : readRecord(recordPath(previousRoot, slice)))
        if (!current.count(picture.file)) out << "gone\t" << picture.file << "\n";
    return bool(out.flush());
}

int writeDiffPage(const std::string& root, const std::string& previousRoot,
                  const std::vector<SliceResult>& results) {
    std::string body;
    int shown = 0;
    for (const SliceResult& result : results) {
        std::ifstream changes(changesPath(root, result.slice));
        // Extraction splits on any white space, so tabs and line ends both separate fields and a
        // file name must contain neither them nor spaces.
        for (std::string kind, file; changes >> kind >> file;) {
            ++shown;
            if (kind == "changed") {
                long pixels = 0;
                // Only "changed" rows have a third field. It must be read here, or it would be
                // taken for the kind of the next row.
                changes >> pixels;
                body += changedFigure(file, relativeTo(root, previousRoot + "/" + file), pixels,
                                      "diff/" + file);
            } else if (kind == "new") {
                body += lonelyFigure(file, "new");
            } else {
                // A gone picture exists only in the previous atlas, so link and caption both point
                // there.
                body += lonelyFigure(relativeTo(root, previousRoot + "/" + file), "gone");
            }
        }
    }
    std::ofstream out(root + "/diff.html");
    out << pageHead("Screen atlas: changes") << "<h1>Changes against " << escapeHtml(previousRoot)
        << "</h1>\n";
    // The body was collected first because its count stands above it on the page.
    if (shown == 0)
        out << "<p>No picture changed.</p>\n";
    else
        out << "<p>" << shown << " pictures changed.</p>\n<div class=\"grid wide\">\n"
            << body << "</div>\n";
    out << pageEnd();
    return out.flush() ? shown : -1;
}

}  // namespace atlas
