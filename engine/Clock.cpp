#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// 2000-01-01 00:00:00 read as if it were UTC.
constexpr int64_t kYear2000AsUtc = 946684800;

}  // namespace

Clock& Clock::shared() {
    static Clock clock;
    return clock;
}

double Clock::now() const {
    if (virtual_) return virtualNow_;
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    return static_cast<double>(micros) / 1e6;
}

int64_t Clock::localSecondsSince2000() const {
    // The local calendar reading of now, counted as if the calendar had no daylight saving:
    // both moments are broken down locally and then measured on the same uniform scale.
    time_t seconds = static_cast<time_t>(std::floor(now()));
    tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int64_t>(timegm(&local)) - kYear2000AsUtc;
}

void Clock::useReal() {
    virtual_ = false;
}

void Clock::useVirtual(double startUnixSeconds) {
    virtualNow_ = startUnixSeconds;
    virtual_ = true;
}

void Clock::advance(double seconds) {
    if (virtual_) virtualNow_ = virtualNow_ + seconds;
}

}  // namespace engine
