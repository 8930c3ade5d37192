#include "desktop/TextFit.h"

#include <cstdio>
#include <sstream>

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

void check(engine::Label& label, float minScale, std::vector<TextFitFailure>& out) {
    engine::Size box = label.getDimensions();
    if (label.getString().empty() || box.width <= 0 || box.height <= 0) return;
    if (!label.getTexture()) return;  // nothing drawn: a missing font is reported where it loads
    if (runsOutside(label)) out.push_back({label.getString(), "runs outside its box"});
    if (breaksAWord(label)) out.push_back({label.getString(), "breaks a word"});
    float scale = label.getRenderedFontSize() / label.getFontSize();
    if (scale < minScale) {
        char problem[64];
        std::snprintf(problem, sizeof problem, "shrinks to %.0f %% of its size", scale * 100);
        out.push_back({label.getString(), problem});
    }
}

template <class Visit>
void forEachLabel(engine::Node* node, const Visit& visit) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) visit(*label);
    for (engine::Node* child : node->getChildren()) forEachLabel(child, visit);
}

}  // namespace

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
