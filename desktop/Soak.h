#pragma once
#include <cstdint>
#include <iosfwd>

#include "desktop/Options.h"

namespace desktop {

// A long headless run of random play: taps, drags and back keys drawn from the seed, for a
// given time on the wall clock, with the desktop host answering every request (it sells what
// the shop asks for). After every frame the coin balance is checked: it moved only by what the
// commands of the game's progress reported, a fall named its price, it is never negative, and
// the payouts never add more at once than one cast (or one word prize, or one offline
// collection) can pay, a rewarded video included. A game that ends itself (the quit dialog) is
// started again on the same data. Reports the casts played, the errors, the peak memory and the
// coins gained and spent; the exit code is 0 without errors.
int runSoak(const Options& options, double wallSeconds, std::ostream& out);

}  // namespace desktop
