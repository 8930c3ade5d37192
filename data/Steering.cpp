/*
 * Scans the objects once, keeping the index of the latest one that TargetChoice accepts as best so
 * far.
 */
#include "data/Steering.h"

int chooseTarget(const SteerBox& hook, const SteerObject* objects, size_t count) {
    TargetChoice choice(hook);
    int best = -1;
    for (size_t i = 0; i < count; ++i) {
        const SteerObject& object = objects[i];
        // The kind is tested first because consider() remembers what it accepts: a nearer bomb
        // would otherwise shut out the fish behind it.
        if (isWanted(object.kind, object.coinValue) && choice.consider(object.box)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}
