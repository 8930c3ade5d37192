// The screen atlas: every screen and dialog in every language on three devices, drawn
// headless, one process per device and language, on one HTML page; with a previous atlas, a
// page of what changed.
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/atlas/Diff.h"
#include "tools/atlas/Page.h"
#include "tools/atlas/Processes.h"
#include "tools/atlas/Shoot.h"

namespace {

// An empty `previous` means no comparison, and empty lists of devices, languages or screens mean
// all of them; an empty `known` excuses nothing.
struct Options {
    std::string out = "atlas";
    std::string previous;
    std::string assets;
    std::vector<std::string> devices, languages, screens, known;
    int jobs = int(sysconf(_SC_NPROCESSORS_ONLN));
};

constexpr const char* kUsage =
    "usage: atlas [--out DIR] [--previous DIR] [--assets DIR] [--jobs N]\n"
    "             [--devices phone,notched,tablet] [--languages en,fr,...] [--screens a,b,...]\n"
    "             [--known TEXT-ID,...]\n"
    "Exits 1 when a picture was not drawn or shows a problem, but for those of the known texts.\n";

// Drops empty items, so "en,,fr," gives en and fr, and an empty text gives an empty list.
std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    std::string devices, languages, screens, known;
    CLI::App app;
    // Without arguments this removes the library's own help option, so --help is a parse error
    // like any unknown option and leads to the usage text.
    app.set_help_flag();
    // Applies only to options added after it, so it must come first; when an option is repeated,
    // the last value wins.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--out", o.out);
    app.add_option("--previous", o.previous);
    app.add_option("--assets", o.assets);
    app.add_option("--devices", devices);
    app.add_option("--languages", languages);
    app.add_option("--screens", screens);
    app.add_option("--known", known);
    app.add_option("--jobs", o.jobs)->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError&) {
        return std::nullopt;
    }
    o.devices = commaList(devices);
    o.languages = commaList(languages);
    o.screens = commaList(screens);
    o.known = commaList(known);
    return o;
}

// What an earlier atlas left in the folder goes, and nothing else in it.
void clearAtlas(const std::string& root) {
    // Errors are dropped because a first run has nothing to remove. The loop covers every device,
    // not just the chosen ones, so a smaller run leaves no pictures of a larger one behind.
    std::error_code ignored;
    for (const atlas::Device& device : atlas::devices())
        std::filesystem::remove_all(root + "/" + device.name, ignored);
    std::filesystem::remove_all(root + "/diff", ignored);
    std::filesystem::remove(root + "/index.html", ignored);
    std::filesystem::remove(root + "/diff.html", ignored);
}

// The slice's process: its log goes beside its pictures; it compares them with the previous
// atlas's too.
bool shootInChild(const atlas::Slice& slice, const Options& o) {
    // The folder has to exist before the log can be opened in it, which is earlier than shootSlice
    // would make it.
    std::filesystem::create_directories(o.out + "/" + slice.folder());
    // Redirects standard error for this process only; the parent's own messages still go where
    // they did.
    std::freopen((o.out + "/" + slice.folder() + "/log.txt").c_str(), "w", stderr);
    std::string error;
    if (!atlas::shootSlice(slice, o.screens, o.known, o.assets, o.out, error)) {
        std::fprintf(stderr, "atlas: %s: %s\n", slice.folder().c_str(), error.c_str());
        return false;
    }
    // The pictures come from the record just written, as shootSlice returns only success. A
    // comparison that fails makes the whole slice count as not drawn.
    return o.previous.empty() ||
           atlas::compareSlice(o.out, o.previous, slice,
                               atlas::readRecord(atlas::recordPath(o.out, slice)));
}

}  // namespace

// Exits with 2 when the command line cannot be used, before anything is touched, and with 1 when
// the run itself fails or finds problems.
int main(int argc, char** argv) {
    std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const Options& o = *options;
    std::vector<std::string> unknown;
    std::vector<atlas::Slice> slices = atlas::chooseSlices(o.devices, o.languages, unknown);
    for (const std::string& name : unknown)
        std::fprintf(stderr, "atlas: no device or language %s\n", name.c_str());
    if (!unknown.empty() || slices.empty()) return 2;
    std::error_code same;
    // Has to come before clearAtlas, which would otherwise delete the atlas to compare with. When
    // the paths cannot be compared, as with an output folder not made yet, the answer is false and
    // the run goes on.
    if (!o.previous.empty() && std::filesystem::equivalent(o.previous, o.out, same)) {
        std::fputs("atlas: the previous atlas must be in another folder\n", stderr);
        return 2;
    }

    auto started = std::chrono::steady_clock::now();
    clearAtlas(o.out);
    std::error_code made;
    std::filesystem::create_directories(o.out, made);
    // The second test catches a path that exists but is not a folder.
    if (made || !std::filesystem::is_directory(o.out)) {
        std::fprintf(stderr, "atlas: cannot make the folder %s\n", o.out.c_str());
        return 1;
    }
    // Each child hands back only success or failure, drawn[i] answering for slices[i]; what it
    // drew has to be read from its record below.
    std::vector<bool> drawn = atlas::runInProcesses(
        slices.size(), o.jobs, [&](size_t i) { return shootInChild(slices[i], o); });
    std::vector<atlas::SliceResult> results;
    bool allDrawn = true;
    for (size_t i = 0; i < slices.size(); ++i) {
        // A failed slice gets no pictures even if its record was written, as when only the
        // comparison failed.
        results.push_back({slices[i], drawn[i],
                           drawn[i] ? atlas::readRecord(atlas::recordPath(o.out, slices[i]))
                                    : std::vector<atlas::Picture>{}});
        if (!drawn[i]) {
            std::fprintf(stderr, "atlas: %s was not drawn (its log.txt says why)\n",
                         slices[i].folder().c_str());
            allDrawn = false;
        }
    }
    // Written even when slices failed, so the page can point to their logs.
    if (!atlas::writeAtlasPage(o.out, results)) {
        std::fprintf(stderr, "atlas: cannot write %s/index.html\n", o.out.c_str());
        return 1;
    }
    // Stays 0 without a previous atlas; -1 means the page could not be written and fails the run
    // at the end.
    int changed = o.previous.empty() ? 0 : atlas::writeDiffPage(o.out, o.previous, results);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("atlas: %s/index.html, %zu slices in %.1f s\n", o.out.c_str(), slices.size(),
                seconds);
    if (!o.previous.empty())
        std::printf("atlas: %s/diff.html, %d pictures changed\n", o.out.c_str(), changed);
    const atlas::Problems problems = atlas::countProblems(results);
    std::printf("atlas: %zu pictures, %zu problems and %zu known ones\n", problems.pictures,
                problems.unknown, problems.known);
    // Changed pictures alone do not fail the run: 12 changed and 3 known problems exit with 0,
    // while a single unknown problem or an undrawn slice exits with 1.
    return allDrawn && changed >= 0 && problems.unknown == 0 ? 0 : 1;
}
