#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

// A label whose text does not sit well in its box.
struct TextFitFailure {
    std::string text;
    std::string problem;
};

// Every boxed label under the node, visible or not, rendered at the current display scale: its
// text must stay inside the box, break no word between two lines, and shrink to no less than
// `minScale` of its font size.
std::vector<TextFitFailure> checkTextFit(engine::Node* root, float minScale = 0.6f);
// The texts of every label under the node.
std::vector<std::string> labelTexts(engine::Node* root);

}  // namespace desktop
