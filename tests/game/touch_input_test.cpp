// SDL's pointer events as the game's one touch: fingers on a phone, the mouse on the desktop,
// through the letterbox into design units.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/TouchInput.h"

using app::PictureView;
using app::TouchInput;

namespace {

// A window 1000 x 1136 pixels (500 x 568 points) showing the 640 x 1136 picture between bars
// 180 pixels wide.
const PictureView kView{{180, 0, 640, 1136}, {1000, 1136}, {640, 1136}, {2, 2}};

// Two ids let a case tell the finger that owns the touch from one that comes down meanwhile.
constexpr SDL_FingerID kFirst = 1, kSecond = 2;

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Positions are window points, not fractions: x = 250 is pixel 500 at two pixels a point. Passing
// SDL_TOUCH_MOUSEID as `which` marks a mouse event that SDL made out of a finger.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    // Motion and button events are different members of the SDL_Event union, so only the one
    // matching the type may be filled; `button` has no use for a motion.
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

std::string text(const std::optional<app::Touch>& touch) {
    if (!touch) return "-";
    // Indexed by the phase's numeric value, so the order must stay that of the enum.
    static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
    char out[64];
    // Six significant digits hide the float error of inputs such as 0.6f, so 420 compares equal as
    // text.
    std::snprintf(out, sizeof out, "%s %g %g", phases[static_cast<int>(touch->phase)],
                  touch->location.x, touch->location.y);
    return out;
}

struct Step {
    SDL_Event event;
    const char* touch;  // what it makes, "-" for nothing; a null event cancels
};

// `mouseIsFinger` goes to TouchInput's constructor: true for the desktop cases, false for the
// phone ones.
struct Case {
    const char* name;
    bool mouseIsFinger;
    std::vector<Step> steps;
};

// Expected positions come from the view. A finger at (0.5, 0.25) is pixel (500, 284); less the 180
// pixel bar, x is 320, and y is counted from the bottom, 1136 - 284 = 852. The mouse at point
// (250, 284) is pixel (500, 568), hence 320 568. On the left bar x is negative: 0.1 gives 100 -
// 180 = -80.
TEST(TouchInputTest, OneFingerOrTheDesktopsMouseMakesTheTouchInDesignUnits) {
    // Its type is 0, which no real SDL input event has, so it can stand for a cancel in the step
    // lists.
    const SDL_Event cancel{};
    const Case cases[] = {
        {"a finger through the letterbox",
         false,
         {{finger(SDL_FINGERDOWN, kFirst, 0.5f, 0.25f), "began 320 852"},
          {finger(SDL_FINGERMOTION, kFirst, 0.6f, 0.5f), "moved 420 568"},
          {finger(SDL_FINGERUP, kFirst, 0.6f, 0.5f), "ended 420 568"}}},
        {"a second finger meanwhile is ignored",
         false,
         {{finger(SDL_FINGERDOWN, kFirst, 0.5f, 0.5f), "began 320 568"},
          {finger(SDL_FINGERDOWN, kSecond, 0.3f, 0.5f), "-"},
          {finger(SDL_FINGERMOTION, kSecond, 0.4f, 0.5f), "-"},
          {finger(SDL_FINGERUP, kSecond, 0.4f, 0.5f), "-"},
          {finger(SDL_FINGERUP, kFirst, 0.5f, 0.5f), "ended 320 568"},
          {finger(SDL_FINGERDOWN, kSecond, 0.5f, 0.5f), "began 320 568"}}},
        {"no touch begins on the bars, one may slide onto them",
         false,
         {{finger(SDL_FINGERDOWN, kFirst, 0.1f, 0.5f), "-"},
          {finger(SDL_FINGERUP, kFirst, 0.1f, 0.5f), "-"},
          {finger(SDL_FINGERDOWN, kFirst, 0.2f, 0.5f), "began 20 568"},
          {finger(SDL_FINGERMOTION, kFirst, 0.1f, 0.5f), "moved -80 568"},
          {finger(SDL_FINGERUP, kFirst, 0.1f, 0.5f), "ended -80 568"}}},
        {"a phone leaves the mouse SDL makes of fingers alone, and takes a mouse's fingers",
         false,
         {{mouse(SDL_MOUSEBUTTONDOWN, 250, 284), "-"},
          {mouse(SDL_MOUSEBUTTONUP, 250, 284), "-"},
          {finger(SDL_FINGERDOWN, kFirst, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), "began 320 568"},
          {finger(SDL_FINGERUP, kFirst, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), "ended 320 568"}}},
        {"the desktop's left button is the finger, in window points",
         true,
         {{mouse(SDL_MOUSEBUTTONDOWN, 250, 284, SDL_BUTTON_RIGHT), "-"},
          {mouse(SDL_MOUSEBUTTONDOWN, 250, 284), "began 320 568"},
          {finger(SDL_FINGERDOWN, kFirst, 0.3f, 0.5f, SDL_MOUSE_TOUCHID), "-"},
          {mouse(SDL_MOUSEMOTION, 300, 284, 0, SDL_TOUCH_MOUSEID), "-"},
          {mouse(SDL_MOUSEMOTION, 300, 284), "moved 420 568"},
          {mouse(SDL_MOUSEBUTTONUP, 300, 284), "ended 420 568"},
          {mouse(SDL_MOUSEMOTION, 310, 284), "-"}}},
        {"leaving the screen cancels the touch down; a new one may begin",
         false,
         {{cancel, "-"},
          {finger(SDL_FINGERDOWN, kFirst, 0.5f, 0.5f), "began 320 568"},
          {cancel, "cancelled 320 568"},
          {finger(SDL_FINGERUP, kFirst, 0.5f, 0.5f), "-"},
          {finger(SDL_FINGERDOWN, kSecond, 0.6f, 0.5f), "began 420 568"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One input per case: its steps share the touch that is down, and none is left over for
        // the next case.
        TouchInput input(c.mouseIsFinger);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const auto touch =
                step.event.type == 0 ? input.cancel() : input.translate(step.event, kView);
            EXPECT_EQ(text(touch), step.touch) << "step " << i;
        }
    }
}

}  // namespace
