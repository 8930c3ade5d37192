/*
 * Records when a player first reaches each milestone. The constructor reads the needs of places
 * 612 and 613 from their item records once; after that, afterShopping compares the player's
 * current upgrades with them and passes each milestone met to mark, which keeps the first time
 * only.
 */
#include "data/Milestones.h"

#include <charconv>
#include <string>

#include "data/UpgradeRules.h"
#include "data/Utils.h"

namespace {

constexpr int kPlaceIds[] = {612, 613};

// A missing key or a text that does not start with a number gives 0.
int itemNumber(const ItemRecord& item, const char* key) {
    auto found = item.find(key);
    int value = 0;
    if (found != item.end())
        std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    return value;
}

}  // namespace

const char* milestoneName(Milestone milestone) {
    static const char* const names[kMilestoneCount] = {"first upgrade", "second place (China)",
                                                       "third place (Arctic)",
                                                       "last step (LENGTH and STRENGTH at 46)"};
    return milestone >= 0 && milestone < kMilestoneCount ? names[milestone] : "";
}

MilestoneTracker::MilestoneTracker(Utils& utils) : utils_(utils) {
    for (size_t i = 0; i < 2; ++i) {
        const ItemRecord place = utils_.getItem(kPlaceIds[i]);
        needLength_[i] = itemNumber(place, "shop_item_length");
        needStrength_[i] = itemNumber(place, "shop_item_size");
    }
}

void MilestoneTracker::afterShopping(bool bought, int casts, double seconds) {
    if (bought) mark(kFirstUpgrade, casts, seconds);
    const int length = utils_.getStepVal(kLengthUpgrade, 0, 0);
    const int strength = utils_.getStepVal(kStrengthUpgrade, 0, 0);
    for (size_t i = 0; i < 2; ++i) {
        // For i = 0 this is China, which needs length 200 and strength 15; the cast relies on
        // kThirdPlace following kSecondPlace in the enum.
        if (length >= needLength_[i] && strength >= needStrength_[i])
            mark(static_cast<Milestone>(kSecondPlace + i), casts, seconds);
    }
    if (utils_.getCurStep(kLengthUpgrade) >= kLastUpgradeStep &&
        utils_.getCurStep(kStrengthUpgrade) >= kLastUpgradeStep)
        mark(kLastStep, casts, seconds);
}

void MilestoneTracker::mark(Milestone milestone, int casts, double seconds) {
    MilestoneMark& m = marks_[milestone];
    // casts must not be negative, or the mark would still count as never reached.
    if (!m.reached()) m = {casts, seconds};
}
