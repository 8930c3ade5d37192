#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "data/Utils.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// The guard compares against the single-precision 0.15 widened to double.
constexpr double kClickInterval = static_cast<double>(0.15f);
constexpr size_t kDebugLineSize = 2000;
}  // namespace

int Utils::randVal(int low, int high) {
    const uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    // A span that wraps to 0 leaves nothing to divide by: over the whole 32-bit range every
    // number is a fair draw as it is; reversed bounds just below each other stay at low.
    if (span == 0 && low > high) return low;
    const uint32_t r = engine::Random::shared().next32();
    const uint32_t offset = span == 0 ? r : r % span;
    return static_cast<int>(static_cast<uint32_t>(low) + offset);
}

double Utils::hiresTime() {
    return engine::Clock::shared().now();
}

unsigned Utils::lowresTime() {
    const int64_t seconds = engine::Clock::shared().localSecondsSince2000();
    if (seconds < 0) return 0;
    if (seconds > std::numeric_limits<unsigned>::max()) return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(seconds);
}

float Utils::lowresMinutes() {
    return static_cast<float>(lowresTime() / 60);
}

bool Utils::clickDelayer() {
    const double now = hiresTime();
    // A clock set back below the last tap would otherwise refuse every tap until it caught up.
    if (now > lastClickTime + kClickInterval || now < lastClickTime) {
        lastClickTime = now;
        return true;
    }
    DebugFile("click delayer false cur %f old %f diff %f", now, lastClickTime, now - lastClickTime);
    return false;
}

void Utils::coinsStr(char* out, int value) {
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    char* cursor = out;
    *cursor++ = '$';
    *cursor++ = ' ';
    for (int i = 0; i < length; ++i) {
        *cursor++ = digits[i];
        const int remaining = length - 1 - i;
        if (value > 0 && remaining > 0 && remaining % 3 == 0) *cursor++ = '.';
    }
    *cursor = '\0';
}

void Utils::DebugFile(const char* format, ...) {
    char message[kDebugLineSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    engine::logLine(engine::LogLevel::Debug, message);
}
