/*
 * Runs parsed script commands against a Session and turns their outcomes into messages and exit
 * codes. A script is either read whole and then run, or run line by line as it arrives; both ways
 * go through execute(), which starts the session at the first command that is not set-up. The
 * first outcome that asks to stop ends the run with its code. The handlers call back into the
 * driver through the Target methods, most of which pass straight on to the session.
 */
#include "desktop/ScriptDriver.h"

#include <istream>
#include <ostream>
#include <vector>

#include "desktop/Autoplay.h"
#include "desktop/ScriptReader.h"
#include "desktop/TreeDump.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace desktop {
namespace {

std::string lateSetupError(const script::Command& command) {
    return std::string("'")
        .append(command.name())
        .append("' must come before the first other command");
}

}  // namespace

ScriptDriver::ScriptDriver(Session& session, std::ostream& out, std::ostream& err,
                           std::string outputDir)
    : session_(session), out_(out), err_(err), outputDir_(std::move(outputDir)) {}

// Gives the code back, so a caller can report and return in one step.
int ScriptDriver::fail(int code, int line, const std::string& message) {
    err_ << "script:" << line << ": " << message << std::endl;
    return code;
}

int ScriptDriver::runAll(std::istream& in) {
    struct Numbered {
        script::Command command;
        int line;
    };
    std::vector<Numbered> commands;
    script::ScriptReader reader(in);
    bool sawCommand = false;
    for (script::Command command; reader.next(command);) {
        bool setup = command.isSetup();
        // Found while reading, so nothing has run yet: with "seed 5", "wait 1", "lang 2" the third
        // line is refused and the game never starts.
        if (setup && sawCommand) return fail(kBadScript, reader.line(), lateSetupError(command));
        sawCommand = sawCommand || !setup;
        commands.push_back({std::move(command), reader.line()});
    }
    // next() returns false at the end and at an error alike; the error text tells them apart.
    if (!reader.error().empty()) return fail(kBadScript, reader.line(), reader.error());
    for (const Numbered& numbered : commands) {
        // The line number was stored with the command because the reader now stands at the end of
        // the script.
        script::Outcome outcome = execute(numbered.command, numbered.line);
        if (outcome.stop) return outcome.code;
    }
    return finish();
}

int ScriptDriver::runStreaming(std::istream& in) {
    script::ScriptReader reader(in);
    for (script::Command command; reader.next(command);) {
        script::Outcome outcome = execute(command, reader.line());
        if (outcome.stop) return outcome.code;
    }
    // The lines before the bad one have already run here, and what they did stays done.
    if (!reader.error().empty()) return fail(kBadScript, reader.line(), reader.error());
    return finish();
}

// May be called again and again: once the session has started, it does nothing. A failed start is
// reported without a line number.
bool ScriptDriver::startSession() {
    if (session_.isStarted()) return true;
    std::string error;
    if (session_.start(error)) return true;
    err_ << "fishing: " << error << std::endl;
    return false;
}

int ScriptDriver::finish() {
    // A script that is empty or holds set-up lines alone still starts the game, so settings it
    // cannot start with give an error.
    return startSession() ? kOk : kBadScript;
}

script::Outcome ScriptDriver::execute(const script::Command& command, int line) {
    if (command.isSetup()) {
        // When streaming, nobody has looked ahead, so a started session is the sign that a set-up
        // line comes too late.
        if (session_.isStarted())
            return {fail(kBadScript, line, lateSetupError(command)), true, {}};
        return command.run(*this);
    }
    if (!startSession()) return {kBadScript, true, {}};
    script::Outcome outcome = command.run(*this);
    if (!outcome.error.empty()) fail(outcome.code, line, outcome.error);
    // A game that ends by itself counts as a normal quit with code 0, and the remaining lines are
    // skipped. An outcome that already stops keeps its own code.
    if (!outcome.stop && session_.isEnded()) {
        engine::logf(engine::LogLevel::Info, "script:%d: the game ended the run", line);
        return script::Outcome::quit();
    }
    return outcome;
}

std::string ScriptDriver::pathFor(const std::string& file) const {
    // With "out" as the directory, "a.png" becomes "out/a.png" and "/tmp/a.png" stays as it is.
    // The name must not be empty, since front() needs a character.
    if (outputDir_.empty() || file.front() == '/') return file;
    return outputDir_ + "/" + file;
}

Options& ScriptDriver::settings() {
    return session_.settings();
}

bool ScriptDriver::frame() {
    // Asked before the step: the frame in which the game ends still returns true, and the next
    // call returns false.
    if (session_.isEnded()) return false;
    session_.frame();
    return true;
}

void ScriptDriver::touch(engine::TouchPhase phase, engine::Vec2 at) {
    session_.touch(phase, at);
}

std::optional<engine::Vec2> ScriptDriver::locate(const NodeSelector& selector) {
    return locateVisible(selector);
}

void ScriptDriver::back() {
    session_.back();
}

void ScriptDriver::advanceClock(double seconds) {
    session_.advanceClock(seconds);
}

std::optional<std::string> ScriptDriver::storeValue(const std::string& key) {
    return engine::KeyValueStore::shared().valueText(key);
}

void ScriptDriver::storeSet(const script::StoreSet& set) {
    session_.setStoreValue(set);
}

void ScriptDriver::reply(std::string_view line) {
    out_ << line << "\n";
    // Flushed at once, so a program that waits for the reply before sending its next line is not
    // left hanging.
    out_.flush();
}

bool ScriptDriver::dumpTree(const std::string& file, std::string& error) {
    return writeTreeDump(pathFor(file), error);
}

script::Shot ScriptDriver::screenshot(const std::string& file) {
    return session_.screenshot(pathFor(file));
}

void ScriptDriver::hostAnswer(const HostAnswer& answer) {
    session_.hostAnswer(answer);
}

void ScriptDriver::hostAutomatic(bool on) {
    session_.setHostAutomatic(on);
}

bool ScriptDriver::autoplay(int casts, const std::string& file, std::string& error,
                            std::optional<BuyPolicy> policy) {
    // The driver hands itself over as the thing to play on. Without desktop:: the name would find
    // this member and not the free function.
    return desktop::autoplay(*this, casts, file, error, policy);
}

}  // namespace desktop
