/*
 * Finds text problems in a node tree. Two entry points walk the nodes and read each label
 * directly, whether it shows or not. The other two let the tree draw once into a renderer that
 * only records, then go through the steps in draw order and tell texts from pictures by texture
 * pointer. A shade over the whole screen empties the list of texts met so far. Labels and textures
 * are borrowed, so the tree must stay unchanged during a call.
 */
#include "desktop/TextFit.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <utility>

#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace desktop {
namespace {

constexpr float kPixelSlack = 1;  // rounding to whole pixels

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Breaking only between words keeps the words as they were.
bool breaksAWord(engine::Label& label) {
    std::vector<std::string> inLines;
    for (const std::string& line : label.getRenderedLines()) {
        std::vector<std::string> words = wordsOf(line);
        inLines.insert(inLines.end(), words.begin(), words.end());
    }
    // A cut word shows as extra entries: "fish" and "ing" on two lines against one "fishing".
    // Spaces and line ends drop out on both sides.
    return inLines != wordsOf(label.getString());
}

// The lines the text asks for itself or its box was laid out for, whichever are more: a label
// that wraps into further lines has shrunk to make room for them.
int linesLaidOut(engine::Label& label) {
    const std::string& text = label.getString();
    const int asked = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return std::max(asked, label.getLinesTheBoxHolds());
}

// The image's rectangle counts from the box's own corner, so a box 100 wide takes an image from -1
// to 101.
bool runsOutside(engine::Label& label) {
    engine::Size box = label.getDimensions();
    engine::Rect image = label.getTextureRect();
    return image.minX() < -kPixelSlack || image.minY() < -kPixelSlack ||
           image.maxX() > box.width + kPixelSlack || image.maxY() > box.height + kPixelSlack;
}

// The smallest upright rectangle around the label's turned, scaled box.
engine::Rect worldBox(engine::Label& label) {
    engine::Size box = label.getDimensions();
    return label.getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, box.width, box.height));
}

// The four tests do not exclude one another, so one label can add several failures. Without text,
// or with a box side of zero, there is nothing to measure against.
void check(engine::Label& label, float minScale, std::vector<TextFitFailure>& out) {
    engine::Size box = label.getDimensions();
    if (label.getString().empty() || box.width <= 0 || box.height <= 0) return;
    if (!label.getTexture()) return;  // nothing drawn: a missing font is reported where it loads
    auto fail = [&](std::string problem) {
        out.push_back({label.getString(), std::move(problem), worldBox(label)});
    };
    if (runsOutside(label)) fail("runs outside its box");
    if (breaksAWord(label)) fail("breaks a word");
    // Drawn at 18 for a font size of 24, the scale is 0.75: a failure when minScale is 0.8, none
    // when it is 0.75.
    float scale = label.getRenderedFontSize() / label.getFontSize();
    if (scale < minScale) {
        char problem[64];
        std::snprintf(problem, sizeof problem, "shrinks to %.0f %% of its size", scale * 100);
        fail(problem);
    }
    const int laidOut = linesLaidOut(label);
    const int lines = static_cast<int>(label.getRenderedLines().size());
    if (lines > laidOut) {
        char problem[64];
        std::snprintf(problem, sizeof problem, "wraps into %d lines, its box holds %d", lines,
                      laidOut);
        fail(problem);
    }
}

// Depth first, a label before its own children. The node must not be null; the callers test the
// root.
template <class Visit>
void forEachLabel(engine::Node* node, const Visit& visit) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) visit(*label);
    for (engine::Node* child : node->getChildren()) forEachLabel(child, visit);
}

// A label's drawn text as four corners on screen.
using Quad = std::array<engine::Vec2, 4>;

// Asking for a texture here matters to labelOf: a label with a null one would match a picture
// drawn without a texture.
bool shown(engine::Label& label) {
    return label.isVisibleInTree() && label.getDisplayedOpacity() > 0 &&
           !label.getString().empty() && label.getTexture();
}

// The slack comes off in the label's own units, before the transform: 3 units at scale 2 are 6 on
// screen. The corners go round the outline, as the edge tests need.
Quad onScreen(engine::Label& label, float slack) {
    engine::Rect r = label.getTextRect();
    const float x0 = r.minX() + slack, x1 = r.maxX() - slack;
    const float y0 = r.minY() + slack, y1 = r.maxY() - slack;
    return {label.convertToWorldSpace({x0, y0}), label.convertToWorldSpace({x1, y0}),
            label.convertToWorldSpace({x1, y1}), label.convertToWorldSpace({x0, y1})};
}

bool empty(const Quad& q) {
    auto cross = [](engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; };
    // The cross product of two sides is the area, with a sign that depends on the turning
    // direction. Less than one square unit counts as nothing, such as 0.5 by 1.5.
    return std::abs(cross(q[1] - q[0], q[3] - q[0])) < 1;
}

// Two convex quads are apart when the edges of one give an axis their shadows do not share.
bool separatedByEdgesOf(const Quad& a, const Quad& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        engine::Vec2 edge = a[(i + 1) % a.size()] - a[i];
        // The axis keeps the edge's length; it stretches both shadows alike, so comparing them
        // needs no unit vector.
        engine::Vec2 axis(-edge.y, edge.x);
        auto shadow = [&](const Quad& q) {
            float lo = q[0].x * axis.x + q[0].y * axis.y, hi = lo;
            for (engine::Vec2 p : q) {
                float d = p.x * axis.x + p.y * axis.y;
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            return std::pair(lo, hi);
        };
        auto [aLo, aHi] = shadow(a);
        auto [bLo, bHi] = shadow(b);
        // Touching is not overlapping: shadows 0 to 10 and 10 to 20 are apart.
        if (aHi <= bLo || bHi <= aLo) return true;
    }
    return false;
}

// Each call tries the edges of its first quad only, hence both orders.
bool intersect(const Quad& a, const Quad& b) {
    return !empty(a) && !empty(b) && !separatedByEdgesOf(a, b) && !separatedByEdgesOf(b, a);
}

engine::Rect boundsOf(const Quad& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (engine::Vec2 p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// One textured quad of a frame: its corners on screen and in the texture (bottom-left,
// bottom-right, top-left, top-right, as the renderer gets them) and the clip it was drawn in.
struct Picture {
    engine::Texture2D* texture;
    std::array<engine::Vec2, 4> corners, uv;
    engine::Rect clip;

    // The renderer's order zigzags; swapping the last two corners makes it go round, or two of the
    // edges would be diagonals.
    Quad area() const { return {corners[0], corners[1], corners[3], corners[2]}; }

    // Whether the picture shows an opaque texel at that point of the screen.
    bool opaqueAt(engine::Vec2 p) const {
        if (!clip.containsPoint(p)) return false;
        // Solves d = across * u + up * v. With across (100, 0), up (0, 50) and d (25, 10), det is
        // 5000, u 0.25 and v 0.2. The fourth corner is not read, so the quad is taken as a
        // parallelogram.
        const engine::Vec2 across = corners[1] - corners[0], up = corners[2] - corners[0];
        const engine::Vec2 d = p - corners[0];
        const float det = across.x * up.y - across.y * up.x;
        if (std::abs(det) < 1e-6f) return false;
        const float u = (d.x * up.y - d.y * up.x) / det,
                    v = (across.x * d.y - across.y * d.x) / det;
        if (u < 0 || u > 1 || v < 0 || v > 1) return false;
        const engine::Vec2 texel = uv[0] + (uv[1] - uv[0]) * u + (uv[2] - uv[0]) * v;
        return alphaAt(texel) >= kOpaque;
    }

  private:
    static constexpr uint8_t kOpaque = 128;

    uint8_t alphaAt(engine::Vec2 texel) const {
        SDL_Surface* image = texture ? texture->getSurface() : nullptr;
        if (!image || image->format->BytesPerPixel != 4) return 255;  // unknown: take it as opaque
        // The far edge lands one past the last texel: 64 in an image 64 wide reads column 63.
        const int x = std::clamp(int(texel.x), 0, image->w - 1);
        const int y = std::clamp(int(texel.y), 0, image->h - 1);
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        uint32_t pixel;
        std::memcpy(&pixel, row + x * 4, sizeof pixel);
        uint8_t r, g, b, a;
        SDL_GetRGBA(pixel, image->format, &r, &g, &b, &a);
        return a;
    }
};

// What a frame draws, in order. A shade over the whole screen (a dialog's) starts a new
// layer: what lies beneath it is out of play.
class DrawnFrame : public engine::Renderer {
  public:
    struct Step {
        bool shade;
        Picture picture;
    };

    // The screen is the bottom clip, so clips_.back() exists as long as every pop has its push.
    explicit DrawnFrame(engine::Rect screen) : screen_(screen), clips_{screen} {}

    void drawTexturedQuad(engine::Texture2D* texture, const engine::Vec2 corners[4],
                          const engine::Vec2 uv[4], engine::Color4B color) override {
        // Only full transparency drops a quad; for the others the texels alone decide later what
        // is hidden. The clip is copied, as the stack moves on before the steps are read.
        if (color.a == 0) return;
        Picture picture{texture, {}, {}, clips_.back()};
        std::copy(corners, corners + 4, picture.corners.begin());
        std::copy(uv, uv + 4, picture.uv.begin());
        steps.push_back({false, picture});
    }
    void drawSolidQuad(const engine::Vec2 corners[4], engine::Color4B color) override {
        const Quad area = {corners[0], corners[1], corners[3], corners[2]};
        // The bounds must take in the whole screen: on 640 by 1136, a quad 640 by 1000 leaves no
        // step at all, so smaller solid areas never count as covering a text.
        if (color.a > 0 && boundsOf(area).intersection(screen_) == screen_)
            steps.push_back({true, {}});
    }
    void drawLine(engine::Vec2, engine::Vec2, float, engine::Color4B) override {}
    void pushClip(const engine::Rect& rect) override {
        clips_.push_back(clips_.back().intersection(rect));
    }
    void popClip() override { clips_.pop_back(); }
    engine::Rect visibleRect() const override { return clips_.back(); }

    std::vector<Step> steps;

  private:
    engine::Rect screen_;
    std::vector<engine::Rect> clips_;
};

// Whether the picture shows opaque texels on the text, tried every two design units.
bool hides(const Picture& picture, const Quad& text) {
    constexpr float kStep = 2;
    constexpr int kMostSteps = 256;
    const engine::Vec2 across = text[1] - text[0], up = text[3] - text[0];
    // A text 100 units long gets 50 steps and 51 sample points. Beyond 512 units the limit holds
    // and the points move apart: 1024 units are tried every 4.
    const int columns = std::clamp(int(across.length() / kStep), 1, kMostSteps);
    const int rows = std::clamp(int(up.length() / kStep), 1, kMostSteps);
    for (int i = 0; i <= columns; ++i)
        for (int j = 0; j <= rows; ++j)
            if (picture.opaqueAt(text[0] + across * (float(i) / columns) + up * (float(j) / rows)))
                return true;
    return false;
}

std::vector<engine::Label*> shownLabels(engine::Node* root) {
    std::vector<engine::Label*> labels;
    forEachLabel(root, [&](engine::Label& label) {
        if (shown(label)) labels.push_back(&label);
    });
    return labels;
}

engine::Label* labelOf(const std::vector<engine::Label*>& labels, engine::Texture2D* texture) {
    for (engine::Label* label : labels)
        if (label->getTexture() == texture) return label;
    return nullptr;
}

}  // namespace

std::vector<CoveredText> coveredTexts(engine::Node* root, engine::Rect screen, float slack) {
    std::vector<CoveredText> covered;
    if (!root) return covered;
    DrawnFrame frame(screen);
    root->visit(frame, engine::DrawState{});
    // Gathered after the visit, so the textures are compared as the drawing left them.
    const std::vector<engine::Label*> labels = shownLabels(root);
    struct Text {
        engine::Label* label;
        Quad area;
        bool reported = false;
    };
    std::vector<Text> texts;  // drawn so far
    for (const DrawnFrame::Step& step : frame.steps) {
        if (step.shade) {
            texts.clear();
        } else if (engine::Label* label = labelOf(labels, step.picture.texture)) {
            texts.push_back({label, onScreen(*label, slack)});
        } else {
            // Only texts already drawn can be covered by this picture; later ones lie on top of
            // it. A text over a text is left to overlappingTexts.
            for (Text& text : texts) {
                // The outline test comes before hides, which may try 257 by 257 points. An entry
                // is reported once, for the first picture that hides part of it.
                if (text.reported || !intersect(text.area, step.picture.area()) ||
                    !hides(step.picture, text.area))
                    continue;
                text.reported = true;
                engine::Texture2D* texture = step.picture.texture;
                covered.push_back({text.label->getString(),
                                   texture ? texture->getPath() : std::string(),
                                   boundsOf(step.picture.area())});
            }
        }
    }
    return covered;
}

std::vector<TextOverlap> overlappingTexts(engine::Node* root, engine::Rect screen, float slack) {
    std::vector<TextOverlap> overlaps;
    if (!root) return overlaps;
    DrawnFrame frame(screen);
    root->visit(frame, engine::DrawState{});
    const std::vector<engine::Label*> labels = shownLabels(root);
    std::vector<std::pair<std::string, Quad>> texts;  // drawn since the last shade
    for (const DrawnFrame::Step& step : frame.steps) {
        if (step.shade) {
            texts.clear();
            continue;
        }
        engine::Label* label = labelOf(labels, step.picture.texture);
        if (!label) continue;
        const Quad area = onScreen(*label, slack);
        // Each pair of entries is compared once, the earlier text first, so three texts on one
        // spot give three overlaps. Outlines alone decide; texels and clips play no part.
        for (const auto& [text, other] : texts)
            if (intersect(area, other)) overlaps.push_back({text, label->getString()});
        texts.emplace_back(label->getString(), area);
    }
    return overlaps;
}

std::vector<TextFitFailure> checkTextFit(engine::Node* root, float minScale) {
    std::vector<TextFitFailure> failures;
    // Hidden labels are checked as well, since visibility is not asked.
    if (root) forEachLabel(root, [&](engine::Label& label) { check(label, minScale, failures); });
    return failures;
}

std::vector<std::string> labelTexts(engine::Node* root) {
    std::vector<std::string> texts;
    // Tree order, with hidden and empty labels included.
    if (root) forEachLabel(root, [&](engine::Label& label) { texts.push_back(label.getString()); });
    return texts;
}

}  // namespace desktop
