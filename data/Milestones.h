#pragma once
#include <array>

class Utils;

// The milestones of a player's progress, in the order they usually come.
enum Milestone { kFirstUpgrade, kSecondPlace, kThirdPlace, kLastStep, kMilestoneCount };

// "first upgrade", "second place (China)", …
const char* milestoneName(Milestone milestone);

// When a player reached a milestone: casts and seconds of play; casts < 0 when never.
struct MilestoneMark {
    int casts = -1;
    double seconds = 0;
    bool reached() const { return casts >= 0; }
};
using MilestoneMarks = std::array<MilestoneMark, kMilestoneCount>;

// Marks what the player's steps reach after a round of buying: the first purchase, each
// further place opening (its LENGTH and STRENGTH needs met), both upgrades at their last step.
class MilestoneTracker {
  public:
    explicit MilestoneTracker(Utils& utils);
    void afterShopping(bool bought, int casts, double seconds);
    const MilestoneMarks& marks() const { return marks_; }

  private:
    void mark(Milestone milestone, int casts, double seconds);

    Utils& utils_;
    MilestoneMarks marks_;
    int needLength_[2] = {}, needStrength_[2] = {};
};
