#include "tools/atlas/Diff.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "tools/atlas/Html.h"
#include "tools/atlas/Shoot.h"

namespace atlas {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface loadArgb(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
}

uint32_t pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const uint32_t*>(s.pixels)[size_t(y) * (s.pitch / 4) + x];
}

// Unchanged pixels as a light grey of their brightness, so the changed ones stand out.
uint32_t faded(uint32_t argb) {
    uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    uint32_t grey = 190 + (r * 77 + g * 150 + b * 29) / 256 * 60 / 255;
    return 0xff000000u | grey << 16 | grey << 8 | grey;
}

constexpr uint32_t kChanged = 0xffff00ffu;

// The count of changed pixels (every pixel when the sizes differ); writes the highlight.
long compare(const SDL_Surface& before, const SDL_Surface& after, const std::string& highlight) {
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
    if (changed > 0 && out) {
        std::filesystem::create_directories(std::filesystem::path(highlight).parent_path());
        IMG_SavePNG(out.get(), highlight.c_str());
    }
    return changed;
}

std::string image(const std::string& file, const std::string& caption) {
    return "<div><div class=\"pic\"><a href=\"" + escapeHtml(file) +
           "\"><img loading=\"lazy\" src=\"" + escapeHtml(file) + "\" alt=\"\"></a></div>" +
           escapeHtml(caption) + "</div>";
}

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

// A path from the atlas folder to a file of the previous atlas.
std::string relativeTo(const std::string& root, const std::string& path) {
    return std::filesystem::relative(std::filesystem::absolute(path),
                                     std::filesystem::absolute(root))
        .string();
}

}  // namespace

int writeDiffPage(const std::string& root, const std::string& previousRoot,
                  const std::vector<SliceResult>& results) {
    std::string body;
    int shown = 0;
    for (const SliceResult& result : results) {
        std::set<std::string> current;
        for (const Picture& picture : result.pictures) {
            current.insert(picture.file);
            const std::string previous = previousRoot + "/" + picture.file;
            Surface before = loadArgb(previous), after = loadArgb(root + "/" + picture.file);
            if (!after) continue;  // the page of the atlas says what was not drawn
            if (!before) {
                body += lonelyFigure(picture.file, "new");
                ++shown;
                continue;
            }
            const std::string highlight = "diff/" + picture.file;
            long changed = compare(*before, *after, root + "/" + highlight);
            if (changed == 0) continue;
            body += changedFigure(picture.file, relativeTo(root, previous), changed, highlight);
            ++shown;
        }
        for (const Picture& picture : readRecord(recordPath(previousRoot, result.slice))) {
            if (current.count(picture.file)) continue;
            body += lonelyFigure(relativeTo(root, previousRoot + "/" + picture.file), "gone");
            ++shown;
        }
    }
    std::ofstream out(root + "/diff.html");
    out << pageHead("Screen atlas: changes") << "<h1>Changes against " << escapeHtml(previousRoot)
        << "</h1>\n";
    if (shown == 0)
        out << "<p>No picture changed.</p>\n";
    else
        out << "<p>" << shown << " pictures changed.</p>\n<div class=\"grid wide\">\n"
            << body << "</div>\n";
    out << pageEnd();
    return out.flush() ? shown : -1;
}

}  // namespace atlas
