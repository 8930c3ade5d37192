// The entry SDL's Android glue calls, on a thread of its own, once the activity has its
// surface: the game runs on that thread until it ends or the system ends the app.
#include <SDL_log.h>
#include <SDL_main.h>

#include <string>

#include "app/Entry.h"
#include "app/PhoneShell.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int, char*[]) {
    app::PhoneShell shell;
    std::string error;
    if (app::runEntry(shell, error)) return 0;
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "fishing: %s", error.c_str());
    return 1;
}
