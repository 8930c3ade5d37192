#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
}

namespace desktop {

// A label whose text does not sit well in its box.
struct TextFitFailure {
    std::string text;
    std::string problem;
    engine::Rect box = {};  // the label's box on the screen, in design units
};

// Every boxed label under the node, visible or not, rendered at the current display scale: its
// text must stay inside the box, break no word between two lines, wrap into no more lines than
// the box was laid out for, and shrink to no less than `minScale` of its font size.
std::vector<TextFitFailure> checkTextFit(engine::Node* root, float minScale = 0.6f);
// Two shown texts whose drawn areas cross on screen.
struct TextOverlap {
    std::string first, second;
};

// Every pair of shown labels under the node (visible, not transparent), drawn as a frame would
// within `screen`, whose texts, less a margin of `slack` design units on each side for the
// glyphs' padding, cross on screen; turned labels are compared as turned. A shade over the whole
// screen (a dialog's) parts what lies beneath it from what is drawn over it.
std::vector<TextOverlap> overlappingTexts(engine::Node* root, engine::Rect screen, float slack = 3);
// A shown text that a picture drawn after it hides in part: a button laid over the credits, an
// icon over a caption.
struct CoveredText {
    std::string text;
    std::string picture;     // the covering picture's texture
    engine::Rect area = {};  // where that picture lies on the screen
};

// Draws the node's tree as a frame would, within `screen`, and names every shown label whose
// text (less `slack` design units on each side) gets opaque texels of a picture drawn after it;
// each text once. A shade over the whole screen (a dialog's) takes what lies beneath it out of
// play. Texts drawn over texts are `overlappingTexts`' to judge.
std::vector<CoveredText> coveredTexts(engine::Node* root, engine::Rect screen, float slack = 3);
// The texts of every label under the node.
std::vector<std::string> labelTexts(engine::Node* root);

}  // namespace desktop
