#pragma once
#include <cstdint>
#include <iosfwd>

#include "desktop/Options.h"

namespace desktop {

// A long headless run of random play: taps, drags and back keys drawn from the seed, for a
// given time on the wall clock. After every frame the coin balance is checked against the
// game's own rules: it never goes negative, and it never grows by more than one cast (or one
// word prize, or one offline collection) can pay, a rewarded video included. A game that ends
// itself (the quit dialog) is started again on the same data. Reports the casts played, the
// errors and the peak memory; the exit code is 0 without errors.
int runSoak(const Options& options, double wallSeconds, std::ostream& out);

}  // namespace desktop
