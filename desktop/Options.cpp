/*
 * Turns the command line into an Options value in steps that stop at the first error. The library
 * only splits the arguments and keeps the values as text; applyValue then converts and checks them
 * one by one, and the rules between options come last, once all the values are in. An option with
 * a value has its name in kValueOptions, a branch in applyValue and a line in the usage text, and
 * the three have to be kept in step.
 */
#include "desktop/Options.h"

#include <CLI/CLI.hpp>

#include <string_view>
#include <vector>

#include "data/Promotion.h"
#include "desktop/RendererChoice.h"
#include "desktop/Script.h"

namespace desktop {
namespace {

// Applies one option's value; false when the value is not acceptable.
bool applyValue(Options& options, std::string_view name, std::string_view value) {
    // Refused for all of these options alike, because an empty string in Options stands for an
    // option that was not given.
    if (value.empty()) return false;
    if (name == "--script") {
        options.script = value;
    } else if (name == "--demo") {
        options.demoDir = value;
    } else if (name == "--out") {
        options.outDir = value;
    } else if (name == "--data") {
        options.dataDir = value;
    } else if (name == "--assets") {
        options.assetsDir = value;
    } else if (name == "--record") {
        options.recordFile = value;
    } else if (name == "--size") {
        auto size = parseFrameSize(value);
        if (!size) return false;
        options.frameSize = *size;
    } else if (name == "--safe-area") {
        auto insets = parseInsets(value);
        if (!insets) return false;
        options.safeArea = *insets;
    } else if (name == "--lang") {
        options.language = parseLanguageNumber(value);
        if (!options.language) return false;
    } else if (name == "--seed") {
        options.seed = parseSeed(value);
        if (!options.seed) return false;
    } else if (name == "--soak") {
        auto seconds = parseNumber(value);
        // Zero is refused as well as negative numbers, since soakSeconds of 0 means that no soak
        // was asked for.
        if (!seconds || *seconds <= 0) return false;
        options.soakSeconds = *seconds;
    } else if (name == "--start") {
        options.start = parseStartTime(value);
        if (!options.start) return false;
    } else if (name == "--renderer") {
        if (!isRendererName(value)) return false;
        options.renderer = value;
    } else if (name == "--promo-url") {
        if (!isWebAddress(value)) return false;
        options.promoUrl = value;
    }
    // A name without a branch above also ends here and counts as accepted, so an option added to
    // kValueOptions alone would be read and then silently dropped.
    return true;
}

// The order matters a little: values are applied in this order and not in that of the command
// line, so of two bad values the one listed first here is reported.
constexpr const char* kValueOptions[] = {
    "--script",    "--demo", "--out",  "--data",  "--assets",    "--record", "--size",
    "--safe-area", "--lang", "--seed", "--start", "--promo-url", "--soak",   "--renderer"};

// What the library reads for an option given without its value: no argument holds a NUL.
const std::string kNoValue(1, '\0');

// The option given as "--NAME=", which the library does not tell from one without a value;
// empty when there is none.
std::string emptyInlineValue(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Only a trailing '=' is of interest. "--out=" becomes "--out" and is found in the table,
        // while "--script=a=" becomes "--script=a", equals no name and is left to the library.
        if (!arg.starts_with("--") || !arg.ends_with('=')) continue;
        arg.remove_suffix(1);
        // Tested by itself because --watch is not in kValueOptions: unlike those, it may stand
        // without a value.
        if (arg == "--watch") return std::string(arg);
        for (std::string_view name : kValueOptions)
            if (arg == name) return std::string(arg);
    }
    return {};
}

constexpr const char* kOptionsUsage =
    "usage: fishing [options]\n"
    "  Opens a window; with --script or --demo runs headless instead.\n"
    "  --headless             run without a window (needs --script)\n"
    "  --script FILE          run the commands of FILE (- for standard input)\n"
    "  --demo DIR             run the built-in demo headless, screenshots into DIR\n"
    "  --soak SECONDS         play at random headless (from --seed) for SECONDS of wall time,\n"
    "                         checking the coins after every step; exit 1 on a fault\n"
    "  --out DIR              where a script's relative screenshots and dumps go (default: .)\n"
    "  --data DIR             writable folder (store, downloads)\n"
    "  --assets DIR           resource folder (default: assets beside the program)\n"
    "  --watch[=DIR]          rebuild and reload the fish table, texts and art when their\n"
    "                         sources in DIR (default: this build's tree) change\n"
    "  --size WxH             device pixels (default 640x1136, at most 4096 a side)\n"
    "  --safe-area T,B,L,R    safe-area insets in device pixels\n"
    "  --lang N               device language number\n"
    "  --seed N               seed of the random source\n"
    "  --start TIME           virtual wall clock start, Unix seconds\n"
    "  --record FILE          write the run's input as a replayable script\n"
    "  --promo-url URL        fetch the cross-promotion description there (http or https;\n"
    "                         headless runs fetch none without it)\n"
    "  --verbose              every log line on the terminal too, diagnostics included\n"
    "                         (all of them are in fishing.log in the data folder)\n"
    "  --renderer NAME        software (the compositor) or opengl; auto (default): software\n"
    "                         where OpenGL runs in software, else OpenGL\n"
    "  --test-scene           run the engine's test scene instead of the game\n";

// "a | b | c" in indented lines of at most 100 characters.
std::string joinWrapped(const std::vector<std::string>& forms) {
    constexpr size_t kWidth = 100;
    std::string text, line = "   ";
    for (const std::string& form : forms) {
        // A line longer than its three-space indent already holds a form. Without that test, a
        // form too wide for any line would push out an empty line first; this way it gets a line
        // of its own.
        if (line.size() > 3 && line.size() + 3 + form.size() > kWidth) {
            text += line + " |\n";
            line = "   ";
        }
        // The first form follows one more space, later ones a bar, so "a" and "b" give "    a |
        // b".
        line += (line.size() > 3 ? " | " : " ") + form;
    }
    return text + line + "\n";
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options options;
    CLI::App app;
    // Removes the library's own help flag, which would end parsing by throwing. Help is then a
    // plain flag, registered below, that the caller acts on.
    app.set_help_flag();
    // Unknown arguments are collected instead of thrown, so that the check after parsing can name
    // the first of them in this program's own words.
    app.allow_extras();
    // A repeated option takes its last value: "--seed 1 --seed 2" gives 2. The defaults are copied
    // into an option when it is added, so this has to come before the options below.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_flag("--headless", options.headless);
    app.add_flag("--verbose", options.verbose);
    app.add_flag("--test-scene", options.testScene);
    app.add_flag("-h,--help", options.help);
    // A value is optional to the library, so that a missing one is told apart from a bad one;
    // a missing one reads as kNoValue.
    CLI::Option* watch = app.add_option("--watch")->expected(0, 1)->default_str(kNoValue);
    std::vector<CLI::Option*> valued;
    for (const char* name : kValueOptions)
        valued.push_back(app.add_option(name)->expected(0, 1)->default_str(kNoValue));
    // Looks at the raw arguments, because after parsing "--out=" and a bare "--out" can no longer
    // be told apart and would get the same message.
    if (std::string empty = emptyInlineValue(argc, argv); !empty.empty()) {
        error = empty == "--watch" ? "--watch= needs a folder" : "bad value '' for " + empty;
        return {};
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        error = failure.what();
        return {};
    }
    // Stray words land here too, not just names with dashes: "fishing foo" is refused as the
    // unknown option 'foo'.
    if (std::vector<std::string> unknown = app.remaining(); !unknown.empty()) {
        error = "unknown option '" + unknown.front() + "'";
        return {};
    }
    if (watch->count() > 0) {
        // The tree this program was built from, unless another is named.
        const std::string& named = watch->results().back();
        options.watchDir = named == kNoValue ? FISHING_SOURCE_DIR : named;
    }
    for (const CLI::Option* option : valued) {
        if (option->count() == 0) continue;
        const std::string name = option->get_name();
        const std::string& value = option->results().back();
        // Has to come before applyValue: kNoValue is one character long, so it would pass the test
        // for an empty value there and be stored as a path.
        if (value == kNoValue) {
            error = name + " needs a value";
            return {};
        }
        if (!applyValue(options, name, value)) {
            error = "bad value '" + value + "' for " + name;
            return {};
        }
    }
    // The demo names its own folder, so --out is refused beside --demo as well as in a window.
    if (!options.outDir.empty() && options.script.empty()) {
        error = "--out goes with --script";
        return {};
    }
    if (!options.script.empty() && !options.demoDir.empty()) {
        error = "--script and --demo cannot be combined";
        return {};
    }
    // A script or the demo has nobody at the window: both run headless.
    if (!options.script.empty() || !options.demoDir.empty() || options.soakSeconds > 0) {
        options.headless = true;
    }
    // Runs after headless was switched on above for a script, the demo or a soak, so what it
    // catches is a bare --headless, which would have nothing to play.
    if (options.headless && options.script.empty() && options.demoDir.empty() &&
        options.soakSeconds <= 0) {
        error = "--headless needs --script FILE (or - for standard input)";
        return {};
    }
    return options;
}

std::string usageText() {
    // The command lists are asked of the script code on each call, so they follow its commands
    // without an edit here, unlike the options part, which is fixed text.
    return std::string(kOptionsUsage) +
           "Script commands, one a line ('#' starts a comment line):\n" +
           joinWrapped(script::commandForms(script::Stage::Play)) +
           "  before the first of those:\n" +
           joinWrapped(script::commandForms(script::Stage::Setup)) +
           "Coordinates are design units, origin bottom-left.\n";
}

}  // namespace desktop
