/*
 * Turns the slices' results, already in memory, into the atlas's index page. The page writer
 * counts the problems for the headline, then goes through the device table and adds a section for
 * each device that has a result; a section nests a figure for each picture and a box for each
 * mark. Pictures are named by their path relative to the atlas folder, so the page works only from
 * there. Within a section the slices keep the order of the results.
 */
#include "tools/atlas/Page.h"

#include <cstdio>
#include <fstream>

#include "tools/atlas/Html.h"

namespace atlas {
namespace {

// Shares rather than pixels let a box fit the picture at whatever size the page shows it: 160 of
// 640 gives "25.00%". A picture without a size gives 0.00% instead of a division by zero.
std::string percent(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

std::string markBox(const Mark& mark, const Picture& picture) {
    return "<div class=\"mark\" style=\"left:" + percent(mark.x, picture.width) +
           ";top:" + percent(mark.y, picture.height) +
           ";width:" + percent(mark.width, picture.width) +
           ";height:" + percent(mark.height, picture.height) + "\" title=\"" +
           escapeHtml(mark.problem) + "\"></div>";
}

std::string figure(const Picture& picture, const Slice& slice) {
    std::string html = "<figure><a href=\"" + escapeHtml(picture.file) + "\"><div class=\"pic\">";
    html += "<img loading=\"lazy\" src=\"" + escapeHtml(picture.file) + "\" alt=\"\">";
    for (const Mark& mark : picture.marks) html += markBox(mark, picture);
    html += "</div></a><figcaption>" + escapeHtml(picture.screen) + " · " + slice.language.code +
            " · " + slice.device.name + "</figcaption>";
    if (!picture.marks.empty()) {
        html += "<ul class=\"problems\">";
        for (const Mark& mark : picture.marks)
            html += "<li>" + escapeHtml(mark.problem) + ": “" + escapeHtml(mark.text) + "”" +
                    (mark.known ? " (known)" : "") + "</li>";
        html += "</ul>";
    }
    return html + "</figure>\n";
}

std::string deviceSection(const Device& device, const std::vector<SliceResult>& results) {
    // Holds 159 bytes and the closing null; a device name must leave room for the rest, or
    // snprintf cuts the closing tag.
    char heading[160];
    std::snprintf(heading, sizeof heading,
                  "<h2>%s: %d × %d, safe-area insets %g, %g, %g, %g</h2>\n", device.name,
                  device.width, device.height, device.top, device.bottom, device.left,
                  device.right);
    std::string html = heading;
    for (const SliceResult& result : results) {
        // The name is a plain char pointer, so one side becomes a string to compare the letters
        // and not the addresses.
        if (std::string(result.slice.device.name) != device.name) continue;
        html += "<h3>" + std::string(result.slice.language.code) + "</h3>\n";
        if (!result.drawn) {
            html += "<p class=\"failed\">Not drawn: see " + escapeHtml(result.slice.folder()) +
                    "/log.txt</p>\n";
            continue;
        }
        html += "<div class=\"grid\">\n";
        for (const Picture& picture : result.pictures) html += figure(picture, result.slice);
        html += "</div>\n";
    }
    return html;
}

}  // namespace

// A slice that failed brings no pictures and so adds nothing here; callers must look at its drawn
// flag as well.
Problems countProblems(const std::vector<SliceResult>& results) {
    Problems count;
    for (const SliceResult& result : results) {
        for (const Picture& picture : result.pictures) {
            ++count.pictures;
            // The choice yields the counter itself, so each mark raises exactly one of the two.
            for (const Mark& mark : picture.marks) ++(mark.known ? count.known : count.unknown);
        }
    }
    return count;
}

bool writeAtlasPage(const std::string& root, const std::vector<SliceResult>& results) {
    const Problems count = countProblems(results);
    std::ofstream out(root + "/index.html");
    out << pageHead("Screen atlas");
    out << "<h1>Screen atlas</h1>\n<p>" << count.pictures << " pictures, "
        << count.unknown + count.known << " text-fit problems outlined in red (" << count.known
        << " known).</p>\n";
    // A run limited to some devices leaves the others without even a heading.
    for (const Device& device : devices()) {
        bool shown = false;
        for (const SliceResult& result : results)
            shown = shown || std::string(result.slice.device.name) == device.name;
        if (shown) out << deviceSection(device, results);
    }
    out << pageEnd();
    // Flushing first brings out late write errors; a file that could not be opened also ends up
    // false here, as the stream stays failed.
    return bool(out.flush());
}

}  // namespace atlas
