/*
 * Works out what one catch does to the cast. catchObject settles the line slot first, lets
 * applyKind make the changes specific to the kind, and then adds the value and the first-catch
 * bonus. That order matters, because a bomb clears the amount and the celebration before its own
 * are counted.
 */
#include "data/CatchRules.h"

#include "data/CoinMath.h"

namespace {

constexpr int32_t kMegaFactor = 10;

// Where the object goes and what its kind does to the cast, before its value is counted.
CatchResult applyKind(CastState& cast, ObjectKind kind) {
    CatchResult result;
    switch (kind) {
        case ObjectKind::Treasure:
            cast.celebrate = true;
            result.move = CatchMove::ToMega;
            result.megaDelta = +1;
            break;
        case ObjectKind::Rubbish:
            result.move = CatchMove::ToMega;
            result.megaDelta = -1;
            break;
        case ObjectKind::Bomb:
            // The catch so far is lost; the count starts again from the bomb's own value.
            cast.amount = 0;
            cast.celebrate = false;
            cast.capacity = saturatingAdd(cast.capacity, 1);
            result.move = CatchMove::Explode;
            break;
        case ObjectKind::LetterDie:
            cast.capacity = saturatingAdd(cast.capacity, 1);
            cast.celebrate = true;
            result.move = CatchMove::ToWordHunt;
            break;
        case ObjectKind::Fish:
        // A kind number outside the enum lands here and hangs on the hook like a fish.
        default:
            result.move = CatchMove::ToHook;
            break;
    }
    return result;
}

}  // namespace

int32_t catchValue(int32_t coinValue, bool megaRun) {
    if (!megaRun || coinValue <= 0) return coinValue;
    // Multiplying as double avoids integer overflow: 300,000,000 becomes 3,000,000,000 and is then
    // capped at 2,147,483,647.
    return saturatingInt(static_cast<double>(coinValue) * kMegaFactor);
}

CatchResult catchObject(CastState& cast, const FishInfo* row, int32_t catchesBefore, bool megaRun) {
    if (!megaRun) cast.capacity = saturatingAdd(cast.capacity, -1);
    // An object without a row has still used its slot by now, unless a Mega run is active.
    if (!row) return {};
    CatchResult result = applyKind(cast, kindOf(*row));
    result.value = catchValue(row->coinValue, megaRun);
    result.first = catchesBefore == 0;
    if (result.first) cast.celebrate = true;
    cast.amount = saturatingAdd(cast.amount, result.value);
    return result;
}
