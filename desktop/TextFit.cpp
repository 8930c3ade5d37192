#include "desktop/TextFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

#include "engine/Label.h"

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
    return inLines != wordsOf(label.getString());
}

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

void check(engine::Label& label, float minScale, std::vector<TextFitFailure>& out) {
    engine::Size box = label.getDimensions();
    if (label.getString().empty() || box.width <= 0 || box.height <= 0) return;
    if (!label.getTexture()) return;  // nothing drawn: a missing font is reported where it loads
    auto fail = [&](std::string problem) {
        out.push_back({label.getString(), std::move(problem), worldBox(label)});
    };
    if (runsOutside(label)) fail("runs outside its box");
    if (breaksAWord(label)) fail("breaks a word");
    float scale = label.getRenderedFontSize() / label.getFontSize();
    if (scale < minScale) {
        char problem[64];
        std::snprintf(problem, sizeof problem, "shrinks to %.0f %% of its size", scale * 100);
        fail(problem);
    }
}

template <class Visit>
void forEachLabel(engine::Node* node, const Visit& visit) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) visit(*label);
    for (engine::Node* child : node->getChildren()) forEachLabel(child, visit);
}

// A label's drawn text as four corners on screen.
using Quad = std::array<engine::Vec2, 4>;

bool shown(engine::Label& label) {
    return label.isVisibleInTree() && label.getDisplayedOpacity() > 0 &&
           !label.getString().empty() && label.getTexture();
}

Quad onScreen(engine::Label& label, float slack) {
    engine::Rect r = label.getTextRect();
    const float x0 = r.minX() + slack, x1 = r.maxX() - slack;
    const float y0 = r.minY() + slack, y1 = r.maxY() - slack;
    return {label.convertToWorldSpace({x0, y0}), label.convertToWorldSpace({x1, y0}),
            label.convertToWorldSpace({x1, y1}), label.convertToWorldSpace({x0, y1})};
}

bool empty(const Quad& q) {
    auto cross = [](engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; };
    return std::abs(cross(q[1] - q[0], q[3] - q[0])) < 1;
}

// Two convex quads are apart when the edges of one give an axis their shadows do not share.
bool separatedByEdgesOf(const Quad& a, const Quad& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        engine::Vec2 edge = a[(i + 1) % a.size()] - a[i];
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
        if (aHi <= bLo || bHi <= aLo) return true;
    }
    return false;
}

bool intersect(const Quad& a, const Quad& b) {
    return !empty(a) && !empty(b) && !separatedByEdgesOf(a, b) && !separatedByEdgesOf(b, a);
}

}  // namespace

std::vector<TextOverlap> overlappingTexts(engine::Node* root, float slack) {
    std::vector<std::pair<std::string, Quad>> texts;
    if (root)
        forEachLabel(root, [&](engine::Label& label) {
            if (shown(label)) texts.emplace_back(label.getString(), onScreen(label, slack));
        });
    std::vector<TextOverlap> overlaps;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (intersect(texts[i].second, texts[j].second))
                overlaps.push_back({texts[i].first, texts[j].first});
    return overlaps;
}

std::vector<TextFitFailure> checkTextFit(engine::Node* root, float minScale) {
    std::vector<TextFitFailure> failures;
    if (root) forEachLabel(root, [&](engine::Label& label) { check(label, minScale, failures); });
    return failures;
}

std::vector<std::string> labelTexts(engine::Node* root) {
    std::vector<std::string> texts;
    if (root) forEachLabel(root, [&](engine::Label& label) { texts.push_back(label.getString()); });
    return texts;
}

}  // namespace desktop
