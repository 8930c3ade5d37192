/*
 * Creates the label through the shared factory, then applies the style settings that the factory
 * call does not take.
 */
#include "widgets/TextLabel.h"

#include "data/Utils.h"

engine::Label* makeTextLabel(const std::string& text, const TextStyle& style) {
    engine::Label* label = Utils::sharedUtils()->createWithTTF(
        text, style.font, style.size, style.box, style.hAlignment, style.vAlignment);
    // The setters below would dereference null.
    if (!label) return nullptr;
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setTextColor(style.color);
    // The outline colour is fixed; a style varies only its width.
    label->enableOutline({0, 0, 0, 255}, style.outline);
    label->setAnchorPoint(style.anchor);
    return label;
}
