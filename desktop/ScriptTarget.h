#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/Options.h"
#include "desktop/ScriptArguments.h"

namespace desktop::script {

// Exit codes of the program.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadScript = 2;

// What a command asks of the run after it: go on, stop, or stop with an error for its line.
struct Outcome {
    int code = kExitOk;
    bool stop = false;
    std::string error;

    static Outcome quit() { return {kExitOk, true, {}}; }
    static Outcome failed(std::string message) { return {kExitFailed, true, std::move(message)}; }
};

enum class Shot { Written, NotAvailable, Failed };

// What the commands of a script act on: the game of a run (the driver), or a checking fake.
class Target {
  public:
    virtual ~Target() = default;

    // The set-up of the device and the run, which set-up lines change before the game starts.
    virtual Options& settings() = 0;
    // One frame of 1/60 s; false when the game has ended and no frame ran.
    virtual bool frame() = 0;
    virtual void touch(engine::TouchPhase phase, engine::Vec2 at) = 0;
    // The middle of the front-most visible node the selector finds; nothing when none is.
    virtual std::optional<engine::Vec2> locate(const NodeSelector& selector) = 0;
    virtual void back() = 0;
    virtual void advanceClock(double seconds) = 0;
    virtual std::optional<std::string> storeValue(const std::string& key) = 0;
    virtual void storeSet(const StoreSet& set) = 0;
    // A line on the standard output, for whoever drives the script.
    virtual void reply(std::string_view line) = 0;
    // Relative files are the target's to place; false with a reason when it cannot write.
    virtual bool dumpTree(const std::string& file, std::string& error) = 0;
    virtual Shot screenshot(const std::string& file) = 0;
    // A callback of the host, delivered now as the host would deliver it.
    virtual void hostAnswer(const HostAnswer& answer) = 0;
    // Whether the host answers every request by itself, with success.
    virtual void hostAutomatic(bool on) = 0;
    // Plays casts by the balance lab's steering and writes their figures to the file; false
    // with a reason when the game is not fishing or a cast never ends. With a policy it buys
    // by it after every catch and writes the milestones too.
    virtual bool autoplay(int casts, const std::string& file, std::string& error,
                          std::optional<BuyPolicy> policy) = 0;
};

}  // namespace desktop::script
