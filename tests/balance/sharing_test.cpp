// The lab's policies played together share each player's water and walks; what they bring must
// be exactly what each policy played alone brings, and the same in processes of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/balance/Lab.h"
#include "tools/balance/Parallel.h"

namespace {

// A failed ASSERT here leaves only this helper, so the caller goes on to compare the next policy.
// The size checks come first because b is indexed with a's positions.
void expectSameRuns(const std::vector<lab::PlayerRun>& a, const std::vector<lab::PlayerRun>& b,
                    const std::string& what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t p = 0; p < a.size(); ++p) {
        for (size_t m = 0; m < a[p].marks.size(); ++m) {
            EXPECT_EQ(a[p].marks[m].casts, b[p].marks[m].casts) << what << ", player " << p;
            EXPECT_EQ(a[p].marks[m].seconds, b[p].marks[m].seconds) << what << ", player " << p;
        }
        ASSERT_EQ(a[p].samples.size(), b[p].samples.size()) << what << ", player " << p;
        for (size_t s = 0; s < a[p].samples.size(); ++s) {
            const auto &x = a[p].samples[s], &y = b[p].samples[s];
            // Compared exactly, with no tolerance. The three fields share one ASSERT, so the
            // output ends at the first cast that differs instead of repeating for each cast after
            // it.
            ASSERT_TRUE(x.seconds == y.seconds && x.earned == y.earned && x.steps == y.steps)
                << what << ", player " << p << ", cast " << s;
        }
    }
}

TEST(BalanceSharing, PoliciesPlayedTogetherBringWhatEachBringsAlone) {
    lab::Lab lab;
    std::string error;
    ASSERT_TRUE(lab.open(FISHING_ASSET_DIR, error)) << error;
    // The order matters: index p picks the same policy here, in together and in parallel.
    const std::vector<lab::BuyPolicy> policies(std::begin(lab::kAllPolicies),
                                               std::end(lab::kAllPolicies));
    struct Case {
        const char* what;
        lab::PlaySettings settings;
        int players;
    };
    lab::PlaySettings days;
    days.offlineHoursPerDay = 8;
    days.videos = true;
    // Two players give each of the two processes one; the single player of the second case leaves
    // more processes than players.
    const Case cases[] = {{"all day", {}, 2}, {"30 minutes a day, videos", days, 1}};
    for (const Case& c : cases) {
        const auto together = lab.playEach(c.settings, policies, c.players, 21);
        ASSERT_EQ(together.size(), policies.size());
        for (size_t p = 0; p < policies.size(); ++p) {
            // A copy of the case's settings in which only the policy changes; playEach gets its
            // policies as a separate list. The player count and the 21 stay the same in all three
            // calls.
            lab::PlaySettings alone = c.settings;
            alone.policy = policies[p];
            expectSameRuns(together[p], lab.play(alone, c.players, 21),
                           std::string(c.what) + ", " + std::string(lab::policyName(policies[p])));
        }
        // Two processes, each with a share of the players.
        const auto parallel = lab::playPolicies(lab, c.settings, policies, c.players, 21, 2);
        for (size_t p = 0; p < policies.size(); ++p) {
            EXPECT_EQ(parallel[p].policy, policies[p]);
            // The runs in together were already compared with the solo runs above, so a match here
            // ties the processes to those as well.
            expectSameRuns(parallel[p].runs, together[p], std::string(c.what) + ", in processes");
        }
    }
}

}  // namespace
