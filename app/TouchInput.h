#pragma once
#include <SDL_events.h>

#include <optional>

#include "app/Letterbox.h"
#include "engine/EventDispatcher.h"
#include "engine/Math.h"

namespace app {

// Where the game's picture is in the window: its place in the output's pixels, the output's
// size in pixels (fingers come normalised to it) and the design size the picture shows.
struct PictureView {
    PixelRect picture;
    engine::Size output;
    engine::Size design;
    // Output pixels per window point (mouse events come in points; they differ on a display
    // that scales windows).
    engine::Vec2 pointScale{1, 1};
};

// The game's one touch, in design units.
struct Touch {
    engine::TouchPhase phase;
    engine::Vec2 location;
};

// The game's one finger made from SDL's pointer events: the first finger down is the touch
// until it lifts, and fingers meanwhile are ignored. On the desktop the left mouse button is the
// finger (SDL's fingers made from the mouse are then ignored); the mouse events SDL makes from
// fingers are always ignored. A touch may not begin on the bars beside the picture, but one
// that began on it may slide off.
class TouchInput {
  public:
    explicit TouchInput(bool mouseIsFinger) : mouseIsFinger_(mouseIsFinger) {}

    // The touch the event makes, if any.
    std::optional<Touch> translate(const SDL_Event& event, const PictureView& view);
    // Ends a touch in progress as cancelled (the app left the screen with a finger down, and
    // no lift will come).
    std::optional<Touch> cancel();

  private:
    enum class Source { none, finger, mouse };

    std::optional<Touch> fingerEvent(const SDL_TouchFingerEvent& event, engine::TouchPhase phase,
                                     const PictureView& view);
    std::optional<Touch> mouseEvent(engine::Vec2 points, engine::TouchPhase phase,
                                    const PictureView& view);
    std::optional<Touch> at(engine::TouchPhase phase, engine::Vec2 output, Source source,
                            const PictureView& view);

    bool mouseIsFinger_;
    Source source_ = Source::none;
    SDL_FingerID finger_ = 0;
    engine::Vec2 last_;
};

}  // namespace app
