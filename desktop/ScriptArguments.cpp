/*
 * Turns the words after a script command into typed values. Words walks along the line, and the
 * readArgument overloads, picked by the type of `out`, take from it what they need: one word, two,
 * or the whole rest. They return false when the text does not fit, and some set `error` when there
 * is a more exact reason to give. Tap targets and sights share readTerms, which reads KEY=VALUE
 * terms into a node selector.
 */
#include "desktop/ScriptArguments.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "desktop/QuotedText.h"

namespace desktop::script {
namespace {

// Over 3000 years either way: any sensible jump, while the clock stays readable as a date.
constexpr double kLongestClockJump = 1e11;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next word read by a strict conversion; nothing when the word is missing or does not
// convert.
template <class Parse>
auto nextAs(Words& words, Parse parse) -> decltype(parse(std::string_view())) {
    // The word is used up even when it does not convert, so a caller that wants to try another
    // reading must work on a copy of `words`.
    auto word = words.next();
    if (!word) return {};
    return parse(*word);
}

// A number that fits the floats of positions.
std::optional<float> coordinate(std::string_view word) {
    auto value = parseNumber(word);
    // A number can fit a double and still overflow a float: 1e39 would become infinity, so it is
    // refused here.
    if (!value || !std::isfinite(static_cast<float>(*value))) return {};
    return static_cast<float>(*value);
}

bool readTypedValue(std::string_view type, std::string_view text, StoreValue& out,
                    std::string& error) {
    std::string quoted = shown(text);
    quoted.insert(quoted.begin(), '\'');
    quoted += '\'';
    if (type == "int") {
        auto value = parseInteger(text);
        // The range is checked before the cast, so with a 32-bit int 2147483648 is reported and
        // not wrapped to a negative number.
        if (!value || *value < std::numeric_limits<int>::min() ||
            *value > std::numeric_limits<int>::max()) {
            error = quoted + " is not an int";
            return false;
        }
        out = static_cast<int>(*value);
    } else if (type == "float") {
        auto value = coordinate(text);
        if (!value) {
            error = quoted + " is not a float";
            return false;
        }
        out = *value;
    } else if (type == "bool") {
        auto value = parseBool(text);
        if (!value) {
            error = quoted + " is not a bool (true or false)";
            return false;
        }
        out = *value;
    } else {
        error = "unknown store type '" + shown(type) + "' (int, float, bool, string)";
        return false;
    }
    return true;
}

// A text in double quotes is read as the host command reads one; anything else is the rest of
// the line as it stands.
bool readStoreText(std::string_view text, StoreValue& out, std::string& error) {
    // Only a quote at the very start matters; later ones are ordinary characters. An empty rest of
    // the line is stored as the empty text.
    if (text.empty() || text.front() != '"') {
        out = std::string(text);
        return true;
    }
    size_t at = 1;
    auto quoted = readQuotedWord(text, at, error);
    if (!quoted) return false;
    // For "a" b the closing quote leaves `at` at 3 of 5 characters, so the value is refused.
    // Blanks after the quote do no harm, as Words::rest has trimmed them.
    if (at != text.size()) {
        error = "a quoted text must be the whole value";
        return false;
    }
    out = std::move(*quoted);
    return true;
}

// Seconds a sight may take when its line ends without a number.
constexpr double kDefaultSightLimit = 10;

std::string notKeyValue(std::string_view term) {
    // Appended to a string made whole: GCC 12 warns falsely (-Wrestrict) on "'" + a string here.
    std::string message(1, '\'');
    message.append(shown(term)).append("' is no KEY=VALUE");
    return message;
}

// "KEY=VALUE" words to the end of the line, a value in double quotes holding spaces; a last
// word that is a number is handed out as `number` when it is asked for.
bool readTerms(std::string_view line, NodeSelector& out, std::optional<double>* number,
               std::string& error) {
    // With name=play 5, the first round finds '=' at 4 and the blank at 9 and stores name and
    // play. The second starts at 10, finds no '=' and hands out 5 as the number.
    size_t at = 0;
    while (true) {
        while (at < line.size() && isSpace(line[at])) ++at;
        if (at == line.size()) break;
        const size_t termStart = at;
        const size_t equals = line.find('=', at);
        const size_t space = line.find_first_of(" \t", at);
        // The '=' found may belong to a later word: in "5 a=b" the blank comes first, so "5" is a
        // word without a key.
        if (equals == std::string_view::npos ||
            (space != std::string_view::npos && space < equals)) {
            std::string_view word =
                line.substr(at, space == std::string_view::npos ? line.npos : space - at);
            auto seconds = number ? parseNumber(word) : std::nullopt;
            // A bare number is accepted only when the caller asks for one and no blank follows it.
            // This relies on the line coming from Words::rest, without blanks at its end.
            if (!seconds || space != std::string_view::npos) return false;
            *number = seconds;
            break;
        }
        std::string key(line.substr(at, equals - at)), value;
        at = equals + 1;
        if (at < line.size() && line[at] == '"') {
            // Steps past the opening quote first, as readQuotedWord expects; afterwards `at` is
            // just behind the closing one.
            auto quoted = readQuotedWord(line, ++at, error);
            if (!quoted) return false;
            value = std::move(*quoted);
        } else {
            // With no further blank the search gives npos, which min turns into the end of the
            // line.
            const size_t end = std::min(line.find_first_of(" \t", at), line.size());
            value = line.substr(at, end - at);
            at = end;
        }
        // Catches "=x" and "key=", and also key="", since an empty value is refused even in
        // quotes.
        if (key.empty() || value.empty()) {
            error = notKeyValue(line.substr(termStart, at - termStart));
            return false;
        }
        out.terms.emplace_back(std::move(key), std::move(value));
    }
    // A number alone names no node to look for, so a line such as "5" fails here.
    return !out.terms.empty();
}

}  // namespace

int64_t framesFor(double seconds) {
    // Rounds to the nearest frame, since a recorded wait is a decimal whose product may fall just
    // under the whole count, and cutting it off would lose a frame.
    return static_cast<int64_t>(std::llround(seconds * kFramesPerSecond));
}

// The word is a view into the line, not a copy, so it must not outlive the line's text. The blank
// behind it stays for the next call to skip.
std::optional<std::string_view> Words::next() {
    skipSpace();
    if (rest_.empty()) return {};
    size_t end = 0;
    while (end < rest_.size() && !isSpace(rest_[end])) ++end;
    std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return word;
}

// Uses up the line: blanks are trimmed at both ends, those inside stay, and a second call gives an
// empty text.
std::string_view Words::rest() {
    skipSpace();
    std::string_view text = rest_;
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    rest_ = {};
    return text;
}

// Blanks left at the end of a line do not count as further words.
bool Words::atEnd() {
    skipSpace();
    return rest_.empty();
}

void Words::skipSpace() {
    while (!rest_.empty() && isSpace(rest_.front())) rest_.remove_prefix(1);
}

// Both words are taken before either is checked, and `out` changes only when both are coordinates.
bool readArgument(Words& words, engine::Vec2& out, std::string&) {
    auto x = nextAs(words, coordinate);
    auto y = nextAs(words, coordinate);
    if (!x || !y) return false;
    out = {*x, *y};
    return true;
}

// Takes the same three words that the recorder writes for touches.
bool readArgument(Words& words, engine::TouchPhase& out, std::string&) {
    auto word = words.next();
    if (!word) return false;
    if (*word == "down") {
        out = engine::TouchPhase::Began;
    } else if (*word == "move") {
        out = engine::TouchPhase::Moved;
    } else if (*word == "up") {
        out = engine::TouchPhase::Ended;
    } else {
        return false;
    }
    return true;
}

bool readArgument(Words& words, Duration& out, std::string& error) {
    auto seconds = nextAs(words, parseNumber);
    if (!seconds || *seconds < 0) return false;
    if (*seconds > kMaxScriptSeconds) {
        error = "a script waits at most 3600 s; 'clock +SECONDS' skips long absences";
        return false;
    }
    out.frames = framesFor(*seconds);
    return true;
}

bool readArgument(Words& words, ClockJump& out, std::string& error) {
    auto word = words.next();
    // The sign is required, so "90" is refused where "+90" passes. Looking at front() needs no
    // check for an empty word, because Words::next returns at least one character or nothing.
    if (!word || !(word->front() == '+' || word->front() == '-')) return false;
    auto seconds = parseNumber(*word);
    if (!seconds) return false;
    if (std::fabs(*seconds) > kLongestClockJump) {
        error = "clock jumps are limited to 1e11 s";
        return false;
    }
    out.seconds = *seconds;
    return true;
}

bool readArgument(Words& words, Key& out, std::string&) {
    auto word = words.next();
    if (!word) return false;
    out.name = *word;
    return true;
}

bool readArgument(Words& words, FileName& out, std::string&) {
    // Takes the rest of the line, so a path may hold blanks without quotes.
    std::string_view rest = words.rest();
    if (rest.empty()) return false;
    out.path = rest;
    return true;
}

bool readArgument(Words& words, StoreValue& out, std::string& error) {
    auto type = words.next();
    if (!type) return false;
    // A string takes everything left on the line, while the other types take one word and leave
    // what follows in `words`.
    if (*type == "string") return readStoreText(words.rest(), out, error);
    auto text = words.next();
    return text && readTypedValue(*type, *text, out, error);
}

// On failure `out` keeps the value it had, as in the overloads below that are built the same way.
bool readArgument(Words& words, Seed& out, std::string&) {
    auto seed = nextAs(words, parseSeed);
    if (seed) out.value = *seed;
    return seed.has_value();
}

bool readArgument(Words& words, StartTime& out, std::string&) {
    auto start = nextAs(words, parseStartTime);
    if (start) out.seconds = *start;
    return start.has_value();
}

bool readArgument(Words& words, engine::Size& out, std::string&) {
    auto size = nextAs(words, parseFrameSize);
    if (size) out = *size;
    return size.has_value();
}

bool readArgument(Words& words, Insets& out, std::string&) {
    auto insets = nextAs(words, parseInsets);
    if (insets) out = *insets;
    return insets.has_value();
}

bool readArgument(Words& words, LanguageNumber& out, std::string&) {
    auto number = nextAs(words, parseLanguageNumber);
    if (number) out.value = *number;
    return number.has_value();
}

bool readArgument(Words& words, Count& out, std::string&) {
    auto count = nextAs(words, parseInteger);
    // The bounds are checked on the wider integer, so the cast to int below cannot lose anything.
    if (!count || *count < 1 || *count > 100000) return false;
    out.value = static_cast<int>(*count);
    return true;
}

bool readArgument(Words& words, PolicyName& out, std::string& error) {
    auto word = words.next();
    if (!word) return false;
    auto policy = policyNamed(*word);
    if (!policy) {
        error = "no buying policy '" + std::string(*word) +
                "' (greedy, cheapest, length-first, offline-first)";
        return false;
    }
    out.value = *policy;
    return true;
}

bool readArgument(Words& words, Switch& out, std::string&) {
    auto word = words.next();
    if (!word || (*word != "on" && *word != "off")) return false;
    out.on = *word == "on";
    return true;
}

bool readArgument(Words& words, HostAnswer& out, std::string& error) {
    auto answer = parseHostAnswer(words.rest(), error);
    if (answer) out = std::move(*answer);
    return answer.has_value();
}

bool readArgument(Words& words, TapTarget& out, std::string& error) {
    // Tries coordinates on a copy. For "text=ok" that attempt uses up the word and fails, but
    // `words` still stands before it for readTerms; for "10 20" the copy's position is taken over.
    Words numbers = words;
    if (engine::Vec2 at; readArgument(numbers, at, error)) {
        out.at = at;
        words = numbers;
        return true;
    }
    // The null pointer means a tap takes no trailing number, so one after the terms makes the line
    // fail.
    return readTerms(words.rest(), out.selector, nullptr, error);
}

bool readArgument(Words& words, Sight& out, std::string& error) {
    std::optional<double> seconds;
    if (!readTerms(words.rest(), out.selector, &seconds, error)) return false;
    // A last word such as the 3 in "key=value 3" replaces the default. The limit is checked in
    // seconds before it is turned into frames.
    const double limit = seconds.value_or(kDefaultSightLimit);
    if (limit < 0 || limit > kMaxScriptSeconds) {
        error = "a script waits at most 3600 s; 'clock +SECONDS' skips long absences";
        return false;
    }
    out.limit.frames = framesFor(limit);
    return true;
}

}  // namespace desktop::script
