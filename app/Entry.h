#pragma once
#include <SDL_events.h>

#include <string>

#include "app/TouchInput.h"

namespace app {

// What surrounds the game in its process, asked by the entry for everything a platform does its
// own way: a phone's glue gives SDL's own services (PhoneShell); the desktop window gives its
// options, its host and its recording.
class Shell {
  public:
    virtual ~Shell() = default;

    // Connects the engine to the platform (assets, writable folder, log, device) and opens what
    // the frames are drawn on. False, with the reason, when the game cannot run.
    virtual bool open(std::string& error) = 0;
    // Starts the game: the application's launch, unless the shell plays something else.
    virtual bool launch(std::string& error);
    // One step of the game, 1/60 s.
    virtual void frame();
    // Draws the current frame and shows it.
    virtual void show() = 0;
    // Where the picture is in the window now.
    virtual PictureView view() const = 0;
    // The game's input; straight to the director's events unless the shell keeps a record.
    virtual void touch(engine::TouchPhase phase, engine::Vec2 location);
    virtual void back();
    // The desktop's mouse is the finger.
    virtual bool mouseIsFinger() const { return false; }
    // An event for the shell alone (the desktop's keys and wheel): true when it took it.
    virtual bool takeEvent(const SDL_Event&) { return false; }
    // The game ended itself (its last scene popped, or a quit).
    virtual bool ended() const;
    // Undoes open() and what the launch made; the store is written.
    virtual void close() = 0;
};

// The game from its start to its end: opens the shell, launches the game and runs the frame
// loop on SDL's events until the game ends, SDL quits or the system ends the app; then closes
// the shell. Going to the background (or minimised) stops the frame loop until the app returns.
// False, with the reason, when the game could not start.
bool runEntry(Shell& shell, std::string& error);

}  // namespace app
