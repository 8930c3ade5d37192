#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/Progress.h"

namespace desktop {

// Follows the balance by what the owner of the progress reports: every change of the stored
// balance must be the sum of the changes the commands reported since the last check, each
// report must add up (credit less price), and a fall names its price (or is a catch of rubbish,
// which pays less than nothing). Reading the store again must find the balance as it was.
class CoinLedger {
  public:
    CoinLedger();
    ~CoinLedger();
    CoinLedger(const CoinLedger&) = delete;
    CoinLedger& operator=(const CoinLedger&) = delete;

    // Takes the stored balance as it is now as the start of the account (once the store is open
    // on its data folder).
    void reset();
    // The faults since the last check, each a sentence; empty when the balance is accounted for.
    std::vector<std::string> check();

    // The coins the commands added (purchases among them) and took, so far.
    int64_t gained() const { return gained_; }
    int64_t purchased() const { return purchased_; }
    int64_t spent() const { return spent_; }

  private:
    void heard(const ProgressChange& change);

    int observer_ = 0;
    int64_t expected_ = 0;
    int64_t gained_ = 0, purchased_ = 0, spent_ = 0;
    std::vector<std::string> faults_;
};

}  // namespace desktop
