#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The callbacks the host class exports to the game, by the names the host calls them, with the
// kinds of their arguments: what the desktop host and the driver's "host" command deliver.
namespace desktop {

using HostValue = std::variant<bool, int, float, std::string>;

struct HostArgument {
    enum Kind { Bool, Int, Float, Text };
    std::string_view name;  // as the usage shows it
    Kind kind;
};

struct HostCallback {
    std::string_view name;
    std::vector<HostArgument> arguments;
    // Hands the values to the game's answer; they have the kinds above.
    void (*deliver)(const std::vector<HostValue>& values);

    // "name ARG…", as an error names it.
    std::string form() const;
};

const std::vector<HostCallback>& hostCallbacks();
const HostCallback* findHostCallback(std::string_view name);

// A callback with its values, ready to be delivered.
struct HostAnswer {
    const HostCallback* callback = nullptr;
    std::vector<HostValue> values;

    void deliver() const { callback->deliver(values); }
};

// "NAME ARG…" with one word per argument. A text in double quotes may hold spaces and the
// escapes \" and \\ and \n; "" is the empty text. Nothing, with the reason in error, when the name
// is not a callback or the arguments do not fit it.
std::optional<HostAnswer> parseHostAnswer(std::string_view text, std::string& error);
// The answer in the form parseHostAnswer reads back, texts always quoted.
std::string hostAnswerText(const HostAnswer& answer);
// An answer the desktop host makes itself; the name must be in the table.
HostAnswer makeHostAnswer(std::string_view name, std::vector<HostValue> values = {});

}  // namespace desktop
