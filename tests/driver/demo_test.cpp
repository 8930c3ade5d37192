// The built-in demo plays every step on the phone of the design size, a tall phone with a notch
// and a tablet: each of its taps finds what it aims at and each wait sees what it waits for
// (the demo fails naming its line otherwise), and the game ends where the demo says it does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/driver/FishingProcess.h"

namespace {

TEST(Demo, PlaysEveryStepOnEachDevice) {
    const std::vector<std::vector<std::string>> devices = {
        {"--size", "640x1136"},
        {"--size", "1080x2400", "--safe-area", "132,102,0,0"},
        {"--size", "1536x2048"},
    };
    for (const std::vector<std::string>& device : devices) {
        SCOPED_TRACE(device[1]);
        TempFolder temp;
        const std::string data = temp.file("data"), shots = temp.file("demo");
        std::vector<std::string> arguments = {"--demo", shots, "--data", data};
        arguments.insert(arguments.end(), device.begin(), device.end());
        ProcessResult demo = runFishing(arguments);
        ASSERT_EQ(demo.exitCode, 0) << demo.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(shots + "/24-quit.png"));
        EXPECT_TRUE(std::filesystem::is_regular_file(shots + "/final-tree.json"));
        // Two casts, LENGTH bought once, the first pack bought at its doubled offer.
        ProcessResult stored = runFishing(
            {"--script",
             temp.write("ask", "store get saved_num_plays\nstore get saved_length_step\n"),
             "--data", data});
        EXPECT_EQ(stored.out, "saved_num_plays=2\nsaved_length_step=2\n") << stored.err;
        EXPECT_NE(
            readWholeFile(data + "/host.jsonl")
                .find("\"call\":\"startPurchase\",\"args\":[\"com.zentavo.kvrfishing.c01b\"]"),
            std::string::npos);
    }
}

}  // namespace
