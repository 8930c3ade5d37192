#include "desktop/Script.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace desktop::script {
namespace {

// The longest wait one command may ask for; longer absences are "clock +SECONDS".
constexpr double kLongestWait = 24 * 3600;
// Over 3000 years either way: any sensible jump, while the clock stays readable as a date.
constexpr double kLongestClockJump = 1e11;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits a line into words, and hands out the rest of it for file names and texts.
class Words {
  public:
    explicit Words(std::string_view text) : rest_(text) {}

    std::optional<std::string_view> next() {
        skipSpace();
        if (rest_.empty()) return {};
        size_t end = 0;
        while (end < rest_.size() && !isSpace(rest_[end])) ++end;
        std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return word;
    }
    // Everything left, without surrounding white space.
    std::string_view rest() {
        skipSpace();
        std::string_view text = rest_;
        while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
        rest_ = {};
        return text;
    }
    bool atEnd() {
        skipSpace();
        return rest_.empty();
    }

  private:
    void skipSpace() {
        while (!rest_.empty() && isSpace(rest_.front())) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

Line failure(std::string message) {
    return Line{std::nullopt, std::move(message)};
}

Line usage(std::string_view form) {
    return failure("bad arguments, expected '" + std::string(form) + "'");
}

// Reads the given count of numbers; false when one is missing or not a number.
template <size_t N>
bool readNumbers(Words& words, double (&out)[N]) {
    for (double& value : out) {
        auto word = words.next();
        if (!word) return false;
        auto number = parseNumber(*word);
        if (!number) return false;
        value = *number;
    }
    return true;
}

// Reads the given count of numbers that all fit the floats of positions and times.
template <size_t N>
bool readCoordinates(Words& words, double (&out)[N]) {
    if (!readNumbers(words, out)) return false;
    return std::all_of(std::begin(out), std::end(out),
                       [](double v) { return std::isfinite(static_cast<float>(v)); });
}

engine::Vec2 point(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

Line parseStoreSet(Words& words) {
    constexpr std::string_view form = "store set KEY int|float|bool|string VALUE";
    auto key = words.next();
    auto type = words.next();
    if (!key || !type) return usage(form);
    StoreSet set{std::string(*key), 0};
    if (*type == "string") {
        set.value = std::string(words.rest());
        return Line{set, {}};
    }
    auto text = words.next();
    if (!text || !words.atEnd()) return usage(form);
    if (*type == "int") {
        auto value = parseInteger(*text);
        if (!value || *value < std::numeric_limits<int>::min() ||
            *value > std::numeric_limits<int>::max()) {
            return failure("'" + std::string(*text) + "' is not an int");
        }
        set.value = static_cast<int>(*value);
    } else if (*type == "float") {
        auto value = parseNumber(*text);
        if (!value || !std::isfinite(static_cast<float>(*value))) {
            return failure("'" + std::string(*text) + "' is not a float");
        }
        set.value = static_cast<float>(*value);
    } else if (*type == "bool") {
        auto value = parseBool(*text);
        if (!value) return failure("'" + std::string(*text) + "' is not a bool (true or false)");
        set.value = *value;
    } else {
        return failure("unknown store type '" + std::string(*type) +
                       "' (int, float, bool, string)");
    }
    return Line{set, {}};
}

Line parseCommand(std::string_view name, Words& words) {
    if (name == "wait") {
        double seconds[1];
        if (!readNumbers(words, seconds) || !words.atEnd() || seconds[0] < 0) {
            return usage("wait SECONDS");
        }
        if (seconds[0] > kLongestWait) {
            return failure("wait is limited to 86400 s; 'clock +SECONDS' skips longer times");
        }
        return Line{Wait{framesFor(seconds[0])}, {}};
    }
    if (name == "tap") {
        double xy[2];
        if (!readCoordinates(words, xy) || !words.atEnd()) return usage("tap X Y");
        return Line{Tap{point(xy[0], xy[1])}, {}};
    }
    if (name == "touch") {
        constexpr std::string_view form = "touch down|move|up X Y";
        auto phaseWord = words.next();
        double xy[2];
        if (!phaseWord || !readCoordinates(words, xy) || !words.atEnd()) return usage(form);
        engine::TouchPhase phase;
        if (*phaseWord == "down") {
            phase = engine::TouchPhase::Began;
        } else if (*phaseWord == "move") {
            phase = engine::TouchPhase::Moved;
        } else if (*phaseWord == "up") {
            phase = engine::TouchPhase::Ended;
        } else {
            return usage(form);
        }
        return Line{Touch{phase, point(xy[0], xy[1])}, {}};
    }
    if (name == "drag") {
        double values[5];
        if (!readCoordinates(words, values) || !words.atEnd() || values[4] < 0) {
            return usage("drag X1 Y1 X2 Y2 SECONDS");
        }
        if (values[4] > kLongestWait) return failure("drag is limited to 86400 s");
        return Line{Drag{point(values[0], values[1]), point(values[2], values[3]),
                         std::max<int64_t>(1, framesFor(values[4]))},
                    {}};
    }
    if (name == "back") {
        if (!words.atEnd()) return usage("back");
        return Line{Back{}, {}};
    }
    if (name == "clock") {
        auto word = words.next();
        auto seconds = word ? parseNumber(*word) : std::nullopt;
        if (!seconds || !(word->front() == '+' || word->front() == '-') || !words.atEnd()) {
            return usage("clock +SECONDS");
        }
        if (std::fabs(*seconds) > kLongestClockJump) {
            return failure("clock jumps are limited to 1e11 s");
        }
        return Line{AdvanceClock{*seconds}, {}};
    }
    if (name == "store") {
        auto verb = words.next();
        if (verb && *verb == "get") {
            auto key = words.next();
            if (!key || !words.atEnd()) return usage("store get KEY");
            return Line{StoreGet{std::string(*key)}, {}};
        }
        if (verb && *verb == "set") return parseStoreSet(words);
        return usage("store get|set KEY ...");
    }
    if (name == "dump") {
        auto what = words.next();
        std::string_view file = words.rest();
        if (!what || *what != "tree" || file.empty()) return usage("dump tree FILE");
        return Line{DumpTree{std::string(file)}, {}};
    }
    if (name == "screenshot") {
        std::string_view file = words.rest();
        if (file.empty()) return usage("screenshot FILE");
        return Line{Screenshot{std::string(file)}, {}};
    }
    if (name == "quit") {
        if (!words.atEnd()) return usage("quit");
        return Line{Quit{}, {}};
    }
    if (name == "seed") {
        auto word = words.next();
        auto seed = word ? parseSeed(*word) : std::nullopt;
        if (!seed || !words.atEnd()) return usage("seed N");
        return Line{Seed{*seed}, {}};
    }
    if (name == "start") {
        auto word = words.next();
        auto time = word ? parseStartTime(*word) : std::nullopt;
        if (!time || !words.atEnd()) return usage("start TIME");
        return Line{Start{*time}, {}};
    }
    if (name == "size") {
        auto word = words.next();
        auto size = word ? parseFrameSize(*word) : std::nullopt;
        if (!size || !words.atEnd()) return usage("size WxH");
        return Line{FrameSize{*size}, {}};
    }
    if (name == "safe-area") {
        auto word = words.next();
        auto insets = word ? parseInsets(*word) : std::nullopt;
        if (!insets || !words.atEnd()) return usage("safe-area T,B,L,R");
        return Line{SafeArea{*insets}, {}};
    }
    if (name == "lang") {
        auto word = words.next();
        auto number = word ? parseLanguageNumber(*word) : std::nullopt;
        if (!number || !words.atEnd()) return usage("lang N");
        return Line{Language{*number}, {}};
    }
    return failure("unknown command '" + std::string(name) + "'");
}

}  // namespace

bool isSetup(const Command& command) {
    return std::holds_alternative<Seed>(command) || std::holds_alternative<Start>(command) ||
           std::holds_alternative<FrameSize>(command) ||
           std::holds_alternative<SafeArea>(command) || std::holds_alternative<Language>(command);
}

Line parseLine(std::string_view text) {
    Words words(text);
    auto name = words.next();
    if (!name || name->front() == '#') return {};
    return parseCommand(*name, words);
}

int64_t framesFor(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * kFramesPerSecond));
}

}  // namespace desktop::script
