/*
 * Turns SDL's finger and left-button events into one touch in design units. translate sorts events
 * by type; fingerEvent and mouseEvent drop those outside the touch in progress and scale the rest
 * to output pixels; at starts or ends the touch and maps its place. source_ holds which device
 * owns the touch, so Moved and Ended get through only after an accepted Began.
 */
#include "app/TouchInput.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace app {

using engine::TouchPhase;

std::optional<Touch> TouchInput::translate(const SDL_Event& event, const PictureView& view) {
    switch (event.type) {
        case SDL_FINGERDOWN:
            return fingerEvent(event.tfinger, TouchPhase::Began, view);
        case SDL_FINGERMOTION:
            return fingerEvent(event.tfinger, TouchPhase::Moved, view);
        case SDL_FINGERUP:
            return fingerEvent(event.tfinger, TouchPhase::Ended, view);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return mouseEvent(
                {float(event.button.x), float(event.button.y)},
                event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, view);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return mouseEvent({float(event.motion.x), float(event.motion.y)}, TouchPhase::Moved,
                              view);
        default:
            return std::nullopt;
    }
}

std::optional<Touch> TouchInput::cancel() {
    if (source_ == Source::none) return std::nullopt;
    // The same finger's later moves and lift are then dropped, until a new Began is accepted.
    source_ = Source::none;
    return Touch{TouchPhase::Cancelled, last_};
}

std::optional<Touch> TouchInput::fingerEvent(const SDL_TouchFingerEvent& event, TouchPhase phase,
                                             const PictureView& view) {
    if (mouseIsFinger_ && event.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    if (phase != TouchPhase::Began && (source_ != Source::finger || event.fingerId != finger_))
        return std::nullopt;
    // A finger at x 0.5 on an output 1280 wide is at pixel 640.
    auto touch = at(phase, {event.x * view.output.width, event.y * view.output.height},
                    Source::finger, view);
    // Stored only once at accepts the Began: a refused second finger must not replace the id that
    // the first one's moves and lift are matched by.
    if (touch && phase == TouchPhase::Began) finger_ = event.fingerId;
    return touch;
}

std::optional<Touch> TouchInput::mouseEvent(engine::Vec2 points, TouchPhase phase,
                                            const PictureView& view) {
    if (!mouseIsFinger_) return std::nullopt;
    // Drops hovering, and the release of a press that began no touch.
    if (phase != TouchPhase::Began && source_ != Source::mouse) return std::nullopt;
    return at(phase, {points.x * view.pointScale.x, points.y * view.pointScale.y}, Source::mouse,
              view);
}

std::optional<Touch> TouchInput::at(TouchPhase phase, engine::Vec2 output, Source source,
                                    const PictureView& view) {
    if (phase == TouchPhase::Began) {
        if (source_ != Source::none || !contains(view.picture, output)) return std::nullopt;
        source_ = source;
    } else if (phase == TouchPhase::Ended) {
        // No check against the picture here: a lift over the bars must still free source_, or
        // every later Began would be refused.
        source_ = Source::none;
    }
    last_ = areaToDesign(output, view.picture, view.design);
    return Touch{phase, last_};
}

}  // namespace app
