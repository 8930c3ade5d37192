#include "desktop/MessageBoxPerson.h"

#include <SDL.h>

#include "desktop/Termination.h"
#include "engine/Log.h"

namespace desktop {
namespace {

// What the person did to the game's window while the dialog was open reached nothing on a
// phone, where the dialog covers the game: it must not play once the dialog is gone.
void discardInputMadeMeanwhile() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
}

}  // namespace

size_t MessageBoxPerson::choose(const std::string& title, const std::string& text,
                                const std::vector<std::string>& buttons) {
    const size_t last = buttons.empty() ? 0 : buttons.size() - 1;
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == last) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 window_,
                                 title.c_str(),
                                 text.c_str(),
                                 static_cast<int>(data.size()),
                                 data.data(),
                                 nullptr};
    int chosen = -1;
    bool shown = false;
    {
        BlockingDialog blocking;
        // Asked to end meanwhile: nobody is there to answer.
        if (TerminationWatch::requested()) return last;
        shown = SDL_ShowMessageBox(&box, &chosen) == 0;
    }
    discardInputMadeMeanwhile();
    if (!shown && !TerminationWatch::requested()) {
        engine::logLine(std::string("host: no dialog to ask in (") + SDL_GetError() +
                        "); taken as '" + (buttons.empty() ? "" : buttons[last]) + "'");
    }
    return shown && chosen >= 0 && static_cast<size_t>(chosen) < buttons.size() ? chosen : last;
}

}  // namespace desktop
