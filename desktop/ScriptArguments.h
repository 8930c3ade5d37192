#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "data/BuyPolicy.h"
#include "desktop/HostCallbacks.h"
#include "desktop/NodeSelector.h"
#include "desktop/Parse.h"
#include "engine/EventDispatcher.h"
#include "engine/Math.h"

// The words of a script line and the kinds of argument a command may take. Each kind has one
// reader; a command's row names its arguments by their types, and the table reads them in order.
namespace desktop::script {

constexpr int kFramesPerSecond = 60;
// The longest one script plays, its waits and drags added up; longer absences are
// "clock +SECONDS", which moves the wall clock without playing the frames.
constexpr double kMaxScriptSeconds = 3600;
// Whole frames of 1/60 s nearest to a duration.
int64_t framesFor(double seconds);

// Splits a line into words, and hands out the rest of it for file names and texts.
class Words {
  public:
    explicit Words(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> next();
    // Everything left, without surrounding white space.
    std::string_view rest();
    bool atEnd();

  private:
    void skipSpace();
    std::string_view rest_;
};

// "SECONDS": from 0 to kMaxScriptSeconds, in frames.
struct Duration {
    int64_t frames = 0;
};
// "+SECONDS" or "-SECONDS": a jump of the wall clock.
struct ClockJump {
    double seconds = 0;
};
// One word naming a store key.
struct Key {
    std::string name;
};
// The rest of the line, not empty.
struct FileName {
    std::string path;
};
using StoreValue = std::variant<int, float, bool, std::string>;
struct StoreSet {
    std::string key;
    StoreValue value;
};
struct Seed {
    uint64_t value = 0;
};
struct StartTime {
    double seconds = 0;
};
struct LanguageNumber {
    int value = 0;
};
// A buying policy by its name: greedy, cheapest, length-first or offline-first.
struct PolicyName {
    BuyPolicy value = BuyPolicy::Cheapest;
};
// "N": a count from 1 to 100000.
struct Count {
    int value = 0;
};
// "on" or "off".
struct Switch {
    bool on = false;
};
// Where a tap goes: "X Y", or the middle of the visible node that "KEY=VALUE..." finds.
struct TapTarget {
    std::optional<engine::Vec2> at;
    NodeSelector selector;
};
// "KEY=VALUE... [SECONDS]": what must come in sight, and how long it may take (10 s unless
// told).
struct Sight {
    NodeSelector selector;
    Duration limit;
};

// Each reader takes its words and fills out; false when they do not fit. error stays empty
// when the words simply do not match the command's form, and says more when there is more to say.
bool readArgument(Words& words, engine::Vec2& out, std::string& error);        // "X Y"
bool readArgument(Words& words, engine::TouchPhase& out, std::string& error);  // down|move|up
bool readArgument(Words& words, Duration& out, std::string& error);
bool readArgument(Words& words, ClockJump& out, std::string& error);
bool readArgument(Words& words, Key& out, std::string& error);
bool readArgument(Words& words, FileName& out, std::string& error);
bool readArgument(Words& words, StoreValue& out, std::string& error);  // int|float|bool|string V
bool readArgument(Words& words, Seed& out, std::string& error);
bool readArgument(Words& words, StartTime& out, std::string& error);
bool readArgument(Words& words, engine::Size& out, std::string& error);  // "WxH"
bool readArgument(Words& words, Insets& out, std::string& error);        // "T,B,L,R"
bool readArgument(Words& words, LanguageNumber& out, std::string& error);
bool readArgument(Words& words, Count& out, std::string& error);
bool readArgument(Words& words, PolicyName& out, std::string& error);
bool readArgument(Words& words, Switch& out, std::string& error);
// The rest of the line: a host callback by name and its arguments.
bool readArgument(Words& words, HostAnswer& out, std::string& error);
bool readArgument(Words& words, TapTarget& out, std::string& error);
bool readArgument(Words& words, Sight& out, std::string& error);

}  // namespace desktop::script
