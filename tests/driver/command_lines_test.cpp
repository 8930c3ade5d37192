// The command lines of the three programs, as a person types them: what each one says to a
// mistake, and that each writes where it is told to, making the folders it needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/driver/FishingProcess.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* program;
    std::vector<std::string> args;
    int exitCode;
    std::string firstLine;  // of standard error, or of standard output when it exits 0
};

// Text without a line break comes back whole, since find then gives npos and substr takes that as
// "up to the end"; empty output gives an empty line, which fails the comparison but does not
// throw. "a\nb" gives "a".
std::string firstLineOf(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(CommandLines, MistakesAreNamedAndHelpIsTheUsage) {
    const std::string more = " (fishing --help lists the options)";
    // Used in two ways: as the whole first line of balance --help, and as a text to be found
    // somewhere in standard error after a mistake. An option added to that line of the usage has
    // to be added here too.
    const std::string labUsage =
        "usage: balance [--players N] [--policy greedy|cheapest|length-first|offline-first]";
    const std::string atlasUsage =
        "usage: atlas [--out DIR] [--previous DIR] [--assets DIR] "
        "[--jobs N]";
    // Mistakes exit with 2 and help with 0. The programs differ in their first line: fishing names
    // the mistake and points to --help, balance names the option and prints its usage after it,
    // and atlas starts with its usage, except for an unknown device, which it names. Values out of
    // range count as mistakes just as unreadable ones do: 0 players or 25 hours a day.
    const Case cases[] = {
        {"fishing", {"--frob"}, 2, "fishing: unknown option '--frob'" + more},
        {"fishing", {"--size"}, 2, "fishing: --size needs a value" + more},
        {"fishing", {"--size", "0x5"}, 2, "fishing: bad value '0x5' for --size" + more},
        {"fishing", {"--size="}, 2, "fishing: bad value '' for --size" + more},
        {"fishing", {"--lang=x"}, 2, "fishing: bad value 'x' for --lang" + more},
        {"fishing", {"--soak", "-1"}, 2, "fishing: bad value '-1' for --soak" + more},
        {"fishing", {"--start", "abc"}, 2, "fishing: bad value 'abc' for --start" + more},
        {"fishing",
         {"--promo-url", "ftp://x"},
         2,
         "fishing: bad value 'ftp://x' for --promo-url" + more},
        {"fishing", {"--watch="}, 2, "fishing: --watch= needs a folder" + more},
        {"fishing", {"--out", "x"}, 2, "fishing: --out goes with --script" + more},
        {"fishing",
         {"--script", "a", "--demo", "b"},
         2,
         "fishing: --script and --demo cannot be combined" + more},
        {"fishing",
         {"--headless"},
         2,
         "fishing: --headless needs --script FILE (or - for standard input)" + more},
        {"fishing", {"--help"}, 0, "usage: fishing [options]"},
        {"fishing", {"-h"}, 0, "usage: fishing [options]"},
        {"balance", {"--frob"}, 2, "balance: unknown option --frob"},
        {"balance", {"--players"}, 2, "balance: bad or missing value for --players"},
        {"balance", {"--players", "0"}, 2, "balance: bad or missing value for --players"},
        {"balance", {"--policy", "x"}, 2, "balance: bad or missing value for --policy"},
        {"balance",
         {"--fixed-steps", "47,1"},
         2,
         "balance: bad or missing value for --fixed-steps"},
        {"balance",
         {"--offline-hours-per-day", "25"},
         2,
         "balance: bad or missing value for --offline-hours-per-day"},
        {"balance", {"--help"}, 0, labUsage},
        {"atlas", {"--frob", "x"}, 2, atlasUsage},
        {"atlas", {"--out"}, 2, atlasUsage},
        {"atlas", {"--jobs", "0"}, 2, atlasUsage},
        {"atlas", {"--devices", "mars"}, 2, "atlas: no device or language mars"},
    };
    for (const Case& c : cases) {
        std::string line = c.program;
        for (const std::string& arg : c.args) line += " " + arg;
        // The rows share the expectations below, so a failure has to carry the command line, such
        // as "balance --players 0", to show which row it was.
        SCOPED_TRACE(line);
        ProcessResult run = runProgram(FISHING_BINARY_DIR "/" + std::string(c.program), c.args);
        // Expectations, not assertions: a failed row does not keep the later ones from running.
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(firstLineOf(c.exitCode == 0 ? run.out : run.err), c.firstLine) << run.err;
        // The first line was the mistake itself, so the usage is searched for in the whole of
        // standard error.
        if (std::string(c.program) == "balance" && c.exitCode != 0) {
            EXPECT_NE(run.err.find(labUsage), std::string::npos) << "the usage follows";
        }
    }
}

TEST(CommandLines, TheProgramsMakeTheFoldersTheyAreToldToWriteInto) {
    TempFolder temp;
    // Three folders deep, so that making just the last one would not be enough.
    const std::string plots = temp.file("plots/of/today");
    // The plots' fonts come through fontconfig, which keeps its cache to the end.
    ProcessResult lab = runProgram(FISHING_BINARY_DIR "/balance",
                                   {"--players", "2", "--jobs", "1", "--plots", plots},
                                   {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(lab.exitCode, 0) << lab.err;
    for (const char* plot : {"coins.png", "steps.png", "places.png"})
        EXPECT_TRUE(fs::is_regular_file(plots + "/" + plot)) << plot;

    const std::string atlas = temp.file("atlas/of/today");
    // One device, one language and one screen keep the run short, and the index still has to be
    // written.
    ProcessResult shot = runProgram(FISHING_BINARY_DIR "/atlas",
                                    {"--out", atlas, "--devices", "phone", "--languages", "en",
                                     "--screens", "quit", "--jobs", "1"});
    EXPECT_EQ(shot.exitCode, 0) << shot.err;
    EXPECT_TRUE(fs::is_regular_file(atlas + "/index.html"));
}

}  // namespace
