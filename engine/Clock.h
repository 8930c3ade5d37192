#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

// The wall clock every part of the game reads. Real by default; a virtual clock is advanced
// by the director's frames (and by the driver's "clock +S"), which makes headless runs
// deterministic.
class Clock {
  public:
    static Clock& shared();

    // Seconds since the Unix epoch, with microseconds.
    double now() const;
    // Whole seconds since 2000-01-01 00:00 in local time.
    int64_t localSecondsSince2000() const;

    void useReal();
    void useVirtual(double startUnixSeconds);
    bool isVirtual() const { return virtual_; }
    // Moves a virtual clock forward (or back, with a negative value); ignored when real.
    void advance(double seconds);

  private:
    // Log lines from worker threads read the clock while the main thread advances it.
    std::atomic<bool> virtual_ = false;
    std::atomic<double> virtualNow_ = 0.0;
};

}  // namespace engine
