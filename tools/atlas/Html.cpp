/*
 * Supplies the text escaping and the shared frame of the atlas pages. pageHead leaves the body
 * open and pageEnd closes it, so a page is the head, its own content and the end, in that order.
 * The style sheet names the classes that the page writers put on their elements.
 */
#include "tools/atlas/Html.h"

namespace atlas {

// Goes through the text once, so the ampersands it adds are not escaped again: a<b becomes a&lt;b.
// Text that is already escaped does change, with &lt; turning into &amp;lt;.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The pic class is the positioned parent that the percentages of a mark refer to, and border-box
// keeps a mark's border inside its given size.
std::string pageHead(const std::string& title) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escapeHtml(title) +
           "</title>\n<style>\n"
           "body{font:14px sans-serif;margin:16px;background:#f4f4f4}\n"
           ".grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(190px,1fr));gap:12px}"
           "\n"
           "figure{margin:0;background:#fff;padding:6px;border:1px solid #ccc}\n"
           ".pic{position:relative;line-height:0}\n"
           ".pic img{width:100%;height:auto}\n"
           ".mark{position:absolute;border:2px solid #e00;box-sizing:border-box}\n"
           "figcaption{font-weight:bold;margin-top:4px}\n"
           "ul.problems{color:#c00;margin:4px 0 0 "
           "16px;padding:0;font-size:12px;overflow-wrap:anywhere}\n"
           ".grid.wide{grid-template-columns:repeat(auto-fill,minmax(480px,1fr))}\n"
           ".triple{display:grid;grid-template-columns:repeat(3,1fr);gap:4px}\n"
           ".failed{color:#c00}\n"
           "</style></head><body>\n";
}

std::string pageEnd() {
    return "</body></html>\n";
}

}  // namespace atlas
