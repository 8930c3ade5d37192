#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "desktop/Options.h"
#include "desktop/ScriptArguments.h"

namespace desktop {

// Writes the input of a run as a script that replays it headless: the set-up (seed, start
// time, display, language) first, then touches, keys, clock jumps and store writes with the
// waits between them counted in frames.
class Recorder {
  public:
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    void writeSetup(const Options& settings, uint64_t seed, double start);

    void frame() { ++pendingFrames_; }
    void touch(engine::TouchPhase phase, engine::Vec2 location);
    void back();
    void advanceClock(double seconds);
    void storeSet(const script::StoreSet& set);
    void hostAnswer(const HostAnswer& answer);
    // Writes the frames since the last input, then closes the file.
    void close();

  private:
    void flushWait();

    std::ofstream out_;
    int64_t pendingFrames_ = 0;
};

}  // namespace desktop
