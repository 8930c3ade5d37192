/*
 * Scans the objects once, keeping the best candidate so far, and holds no state between calls.
 */
#include "data/Steering.h"

#include <algorithm>
#include <cmath>

int chooseTarget(const SteerBox& hook, const SteerObject* objects, size_t count) {
    const float hookBottom = hook.y - hook.halfHeight;
    const float sightTop = hook.y + hook.halfHeight + kSteerLookAhead;
    int best = -1;
    float bestRise = 0, bestSideways = 0;
    for (size_t i = 0; i < count; ++i) {
        const SteerObject& object = objects[i];
        if (!isWanted(object.kind, object.coinValue)) continue;
        const SteerBox& box = object.box;
        // Passed below the hook already, or not yet in sight.
        if (box.y + box.halfHeight < hookBottom || box.y - box.halfHeight > sightTop) continue;
        // Gap from the hook's top to the object's underside. Overlap counts as 0, so objects level
        // with the hook tie and the sideways distance decides.
        const float rise = std::max(0.0f, (box.y - box.halfHeight) - (hook.y + hook.halfHeight));
        const float sideways = std::fabs(box.x - hook.x);
        // Strict comparisons leave a complete tie with the lower index.
        if (best < 0 || rise < bestRise || (rise == bestRise && sideways < bestSideways)) {
            best = static_cast<int>(i);
            bestRise = rise;
            bestSideways = sideways;
        }
    }
    return best;
}
