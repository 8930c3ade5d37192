#pragma once
#include <string>

#include "engine/Label.h"
#include "engine/Math.h"

// How one of the game's text labels looks: the font and its box, the text's placement in the box,
// colour and black outline. Every label shrinks its text to fit its box.
struct TextStyle {
    const char* font = "fonts/foo.ttf";
    float size = 30;
    engine::Size box;
    engine::TextHAlignment hAlignment = engine::TextHAlignment::CENTER;
    engine::TextVAlignment vAlignment = engine::TextVAlignment::CENTER;
    engine::Color4B color{255, 255, 255, 255};
    int outline = 1;
    engine::Vec2 anchor{0.5f, 0.5f};
};

inline constexpr engine::Color4B kGoldText{244, 182, 61, 255};
inline constexpr engine::Color4B kGreyText{166, 166, 166, 255};
inline constexpr const char* kTitleFont = "fonts/foo.ttf";
inline constexpr const char* kDialogTextFont = "fonts/Blogger_Sans.otf";

// A label made through the game's label factory (which picks the Arabic path) in that style;
// null when the factory fails.
engine::Label* makeTextLabel(const std::string& text, const TextStyle& style);
