// The balance lab's players are played in shares over several processes: what it prints does
// not depend on how many.
#include <gtest/gtest.h>

#include <string>

#include "tests/driver/FishingProcess.h"

namespace {

TEST(BalanceLab, ItsFiguresDoNotDependOnTheNumberOfJobs) {
    auto table = [](const char* jobs) {
        ProcessResult lab = runProgram(FISHING_BINARY_DIR "/balance",
                                       {"--players", "6", "--no-plots", "--jobs", jobs});
        EXPECT_EQ(lab.exitCode, 0) << lab.err;
        return lab.out;
    };
    const std::string here = table("1");
    EXPECT_NE(here.find("last step"), std::string::npos) << here;
    EXPECT_EQ(table("4"), here);
}

}  // namespace
