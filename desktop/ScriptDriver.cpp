#include "desktop/ScriptDriver.h"

#include <istream>
#include <ostream>
#include <vector>

#include "desktop/TreeDump.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace desktop {
namespace {

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

const char* setupName(const script::Command& command) {
    return std::visit(
        Overloaded{[](const script::Seed&) { return "seed"; },
                   [](const script::Start&) { return "start"; },
                   [](const script::FrameSize&) { return "size"; },
                   [](const script::SafeArea&) { return "safe-area"; },
                   [](const script::Language&) { return "lang"; }, [](const auto&) { return ""; }},
        command);
}

std::string lateSetupError(const script::Command& command) {
    return std::string("'") + setupName(command) + "' must come before the first other command";
}

}  // namespace

ScriptDriver::ScriptDriver(Session& session, std::ostream& out, std::ostream& err,
                           std::string outputDir)
    : session_(session), out_(out), err_(err), outputDir_(std::move(outputDir)) {}

ScriptDriver::Outcome ScriptDriver::fail(int code, int line, const std::string& message) {
    err_ << "script:" << line << ": " << message << std::endl;
    return {code, true};
}

int ScriptDriver::runAll(std::istream& in) {
    struct Numbered {
        script::Command command;
        int line;
    };
    std::vector<Numbered> commands;
    std::string text;
    bool sawCommand = false;
    for (int line = 1; std::getline(in, text); ++line) {
        script::Line parsed = script::parseLine(text);
        if (!parsed.error.empty()) return fail(kBadScript, line, parsed.error).code;
        if (!parsed.command) continue;
        bool setup = script::isSetup(*parsed.command);
        if (setup && sawCommand)
            return fail(kBadScript, line, lateSetupError(*parsed.command)).code;
        sawCommand = sawCommand || !setup;
        commands.push_back({std::move(*parsed.command), line});
    }
    for (const Numbered& numbered : commands) {
        Outcome outcome = execute(numbered.command, numbered.line);
        if (outcome.stop) return outcome.code;
    }
    return finish();
}

int ScriptDriver::runStreaming(std::istream& in) {
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        script::Line parsed = script::parseLine(text);
        if (!parsed.error.empty()) return fail(kBadScript, line, parsed.error).code;
        if (!parsed.command) continue;
        Outcome outcome = execute(*parsed.command, line);
        if (outcome.stop) return outcome.code;
    }
    return finish();
}

int ScriptDriver::finish() {
    if (!session_.isStarted()) {
        std::string error;
        if (!session_.start(error)) {
            err_ << "fishing: " << error << std::endl;
            return kBadScript;
        }
    }
    return kOk;
}

ScriptDriver::Outcome ScriptDriver::execute(const script::Command& command, int line) {
    if (script::isSetup(command)) {
        if (session_.isStarted()) return fail(kBadScript, line, lateSetupError(command));
        applySetup(command);
        return {};
    }
    if (!session_.isStarted()) {
        std::string error;
        if (!session_.start(error)) {
            err_ << "fishing: " << error << std::endl;
            return {kBadScript, true};
        }
    }
    Outcome outcome = runCommand(command, line);
    if (!outcome.stop && session_.isEnded()) {
        engine::logf("script:%d: the game ended the run", line);
        return {kOk, true};
    }
    return outcome;
}

void ScriptDriver::applySetup(const script::Command& command) {
    Options& settings = session_.settings();
    std::visit(Overloaded{[&](const script::Seed& c) { settings.seed = c.value; },
                          [&](const script::Start& c) { settings.start = c.time; },
                          [&](const script::FrameSize& c) { settings.frameSize = c.pixels; },
                          [&](const script::SafeArea& c) { settings.safeArea = c.insets; },
                          [&](const script::Language& c) { settings.language = c.number; },
                          [](const auto&) {}},
               command);
}

std::string ScriptDriver::pathFor(const std::string& file) const {
    if (outputDir_.empty() || file.front() == '/') return file;
    return outputDir_ + "/" + file;
}

ScriptDriver::Outcome ScriptDriver::runCommand(const script::Command& command, int line) {
    using engine::TouchPhase;
    auto frames = [this](int64_t count) {
        for (int64_t i = 0; i < count && !session_.isEnded(); ++i) session_.frame();
    };
    return std::visit(
        Overloaded{[&](const script::Wait& c) -> Outcome {
                       frames(c.frames);
                       return {};
                   },
                   [&](const script::Tap& c) -> Outcome {
                       session_.touch(TouchPhase::Began, c.at);
                       frames(1);
                       session_.touch(TouchPhase::Ended, c.at);
                       return {};
                   },
                   [&](const script::Touch& c) -> Outcome {
                       session_.touch(c.phase, c.at);
                       return {};
                   },
                   [&](const script::Drag& c) -> Outcome {
                       session_.touch(TouchPhase::Began, c.from);
                       for (int64_t i = 1; i <= c.frames && !session_.isEnded(); ++i) {
                           session_.frame();
                           float t = static_cast<float>(i) / static_cast<float>(c.frames);
                           session_.touch(TouchPhase::Moved, c.from + (c.to - c.from) * t);
                       }
                       session_.touch(TouchPhase::Ended, c.to);
                       return {};
                   },
                   [&](const script::Back&) -> Outcome {
                       session_.back();
                       return {};
                   },
                   [&](const script::AdvanceClock& c) -> Outcome {
                       session_.advanceClock(c.seconds);
                       return {};
                   },
                   [&](const script::StoreGet& c) -> Outcome {
                       auto value = engine::KeyValueStore::shared().valueText(c.key);
                       if (value) {
                           out_ << c.key << "=" << *value << "\n";
                       } else {
                           out_ << c.key << " unset\n";
                       }
                       out_.flush();
                       return {};
                   },
                   [&](const script::StoreSet& c) -> Outcome {
                       session_.setStoreValue(c);
                       return {};
                   },
                   [&](const script::DumpTree& c) -> Outcome {
                       std::string error;
                       if (!writeTreeDump(pathFor(c.file), error))
                           return fail(kFailed, line, error);
                       return {};
                   },
                   [&](const script::Screenshot& c) -> Outcome {
                       switch (session_.screenshot(pathFor(c.file))) {
                           case Session::Shot::Written:
                               return {};
                           case Session::Shot::NotAvailable:
                               out_ << "screenshot: not available\n";
                               out_.flush();
                               return {};
                           case Session::Shot::Failed:
                               break;
                       }
                       return fail(kFailed, line, "cannot write the screenshot " + c.file);
                   },
                   [&](const script::Quit&) -> Outcome {
                       return {kOk, true};
                   },
                   [](const auto&) -> Outcome { return {}; }},
        command);
}

}  // namespace desktop
