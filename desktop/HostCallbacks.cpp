/*
 * Turns a line of text into a typed call of one of the game's host callbacks, and such a call back
 * into text. One table holds each callback's name, its argument kinds and a function that unpacks
 * the values for the platform layer. parseHostAnswer splits the line into words, looks the first
 * up in the table, checks the count and reads each further word by its declared kind;
 * hostAnswerText goes the other way. Parsed values therefore already have the kinds that the
 * delivering function takes out of them.
 */
#include "desktop/HostCallbacks.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "desktop/Parse.h"
#include "desktop/QuotedText.h"
#include "platform/HostAnswers.h"

namespace desktop {
namespace {

using Values = std::vector<HostValue>;
using Arg = HostArgument;

// std::get throws std::bad_variant_access when the value holds another kind, so a row may use
// these helpers only where its argument list declares that kind.
const std::string& text(const Values& v, size_t i) {
    return std::get<std::string>(v[i]);
}
int number(const Values& v, size_t i) {
    return std::get<int>(v[i]);
}

// A row's argument list and the indexes and types in its lambda must change together: parsing
// checks against the list alone, and the compiler does not tie the two.
std::vector<HostCallback> makeTable() {
    return {
        {"InappCallback",
         {{"VALUE", Arg::Bool}},
         [](const Values& v) { platform::inappCallback(std::get<bool>(v[0])); }},
        {"interstitialMsg",
         {{"CODE", Arg::Int}},
         [](const Values& v) { platform::interstitialMsg(number(v, 0)); }},
        {"videoMsg",
         {{"CODE", Arg::Int}},
         [](const Values& v) { platform::videoMsg(number(v, 0)); }},
        {"rewardedVideoCallBack",
         {{"CODE", Arg::Int}},
         [](const Values& v) { platform::rewardedVideoCallBack(number(v, 0)); }},
        {"closeInterstitialCallBack",
         {},
         [](const Values&) { platform::closeInterstitialCallBack(); }},
        {"rateCallback", {}, [](const Values&) { platform::rateCallback(); }},
        {"onProductRequestSuccessEnd",
         {{"ID", Arg::Text},
          {"INFO1", Arg::Text},
          {"INFO2", Arg::Text},
          {"INFO3", Arg::Text},
          {"PRICE", Arg::Text},
          {"VALUE", Arg::Float}},
         [](const Values& v) {
             platform::productRequestSuccessEnd({text(v, 0), text(v, 1), text(v, 2), text(v, 3),
                                                 text(v, 4), std::get<float>(v[5])});
         }},
        {"onProductRequestFailedEnd",
         {},
         [](const Values&) { platform::productRequestFailedEnd(); }},
        {"onSuccessEnd",
         {{"ID", Arg::Text}},
         [](const Values& v) { platform::successEnd(text(v, 0)); }},
        {"onFailureEnd",
         {{"ID", Arg::Text}},
         [](const Values& v) { platform::failureEnd(text(v, 0)); }},
        {"onCanceledEnd",
         {{"ID", Arg::Text}},
         [](const Values& v) { platform::canceledEnd(text(v, 0)); }},
    };
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns nothing for a bad quoted text. A blank line gives an empty list instead, which the
// caller reports in its own words.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        while (at < line.size() && isSpace(line[at])) ++at;
        if (at == line.size()) return words;
        if (line[at] == '"') {
            // The increment steps over the opening quote; the loop relies on readQuotedWord moving
            // at past the closing one.
            auto word = readQuotedWord(line, ++at, error);
            if (!word) return {};
            // A quoted text with something glued to it, such as "two fish"x, is refused rather
            // than split into two words, which would shift the argument count.
            if (at < line.size() && !isSpace(line[at])) {
                error = "a quoted text must end its word";
                return {};
            }
            words.push_back(std::move(*word));
            continue;
        }
        size_t end = at;
        while (end < line.size() && !isSpace(line[end])) ++end;
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
}

// Nothing means that the word does not fit the kind; a text takes the word as it is.
std::optional<HostValue> readValue(const std::string& word, HostArgument::Kind kind) {
    switch (kind) {
        case Arg::Bool:
            if (auto value = parseBool(word)) return *value;
            return {};
        case Arg::Int:
            // The host's int has 32 bits; nothing wider can come from it.
            if (auto value = parseInteger(word); value &&
                                                 *value >= std::numeric_limits<int>::min() &&
                                                 *value <= std::numeric_limits<int>::max())
                return static_cast<int>(*value);
            return {};
        case Arg::Float:
            // Finiteness is tested after narrowing: 1e39 is a finite double but becomes infinite
            // as a float, whose largest value is about 3.4e38.
            if (auto value = parseNumber(word); value && std::isfinite(static_cast<float>(*value)))
                return static_cast<float>(*value);
            return {};
        case Arg::Text:
            return word;
    }
    return {};
}

const char* kindName(HostArgument::Kind kind) {
    switch (kind) {
        case Arg::Bool:
            return "a bool (true, false, 1 or 0)";
        case Arg::Int:
            return "an int";
        case Arg::Float:
            return "a float";
        case Arg::Text:
            return "a text";
    }
    return "";
}

std::string knownNames() {
    std::string names;
    for (const HostCallback& callback : hostCallbacks())
        names += (names.empty() ? "" : ", ") + std::string(callback.name);
    return names;
}

std::string valueText(const HostValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) {
        char out[32];
        // Without a precision, to_chars writes the shortest text that still identifies the float,
        // whatever the locale, and that fits well within 32 characters. It adds no terminating
        // zero, hence the end pointer.
        auto end = std::to_chars(out, out + sizeof out, *f).ptr;
        return std::string(out, end);
    }
    // The quotes keep an empty text, or one with spaces, a single word, so the argument count
    // still matches when the line is read back.
    return quotedText(std::get<std::string>(value));
}

}  // namespace

std::string HostCallback::form() const {
    std::string form(name);
    for (const HostArgument& argument : arguments) form.append(" ").append(argument.name);
    return form;
}

// Built at the first call and kept for the rest of the run. Every HostAnswer points into this
// table, so its rows must not move or change.
const std::vector<HostCallback>& hostCallbacks() {
    static const std::vector<HostCallback> table = makeTable();
    return table;
}

const HostCallback* findHostCallback(std::string_view name) {
    for (const HostCallback& callback : hostCallbacks())
        if (callback.name == name) return &callback;
    return nullptr;
}

// The line begins at the callback's name, without the word host that the messages show. For
// example, "videoMsg 3" gives two words for one declared argument, so 2 - 1 matches and the 3 is
// stored as an int.
std::optional<HostAnswer> parseHostAnswer(std::string_view line, std::string& error) {
    auto words = splitWords(line, error);
    if (!words) return {};
    if (words->empty()) {
        error = "host needs a callback: one of " + knownNames();
        return {};
    }
    const HostCallback* callback = findHostCallback(words->front());
    if (!callback) {
        error = "unknown host callback '" + shown(words->front()) + "'; known: " + knownNames();
        return {};
    }
    const std::vector<HostArgument>& arguments = callback->arguments;
    // The empty list was turned away above; without that, the unsigned subtraction would wrap
    // around.
    if (words->size() - 1 != arguments.size()) {
        error = "bad arguments, expected 'host " + callback->form() + "'";
        return {};
    }
    HostAnswer answer{callback, {}};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = (*words)[i + 1];
        auto value = readValue(word, arguments[i].kind);
        if (!value) {
            error = "'" + shown(word) + "' is not " + kindName(arguments[i].kind) + " (" +
                    std::string(arguments[i].name) + " of 'host " + callback->form() + "')";
            return {};
        }
        answer.values.push_back(std::move(*value));
    }
    return answer;
}

std::string hostAnswerText(const HostAnswer& answer) {
    std::string text(answer.callback->name);
    for (const HostValue& value : answer.values) text.append(" ").append(valueText(value));
    return text;
}

// Neither the name nor the values are checked: an unknown name leaves the callback null, which
// deliver and hostAnswerText both dereference.
HostAnswer makeHostAnswer(std::string_view name, std::vector<HostValue> values) {
    return {findHostCallback(name), std::move(values)};
}

}  // namespace desktop
