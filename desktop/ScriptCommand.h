#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "desktop/ScriptArguments.h"
#include "desktop/ScriptTarget.h"

namespace desktop::script {

// Set-up lines describe the device and the run, so they come before the first other command.
enum class Stage { Setup, Play };

using Run = std::function<Outcome(Target&)>;

// One command of the script language: its name (one or two words), its arguments as the usage
// shows them, and how it reads them and binds them to its handler.
struct CommandRow {
    std::string_view name;
    std::string_view arguments;
    Stage stage = Stage::Play;
    // The handler with its arguments read from the words; nothing when they do not fit.
    // `frames` gets the frames the command plays (its durations).
    std::function<std::optional<Run>(Words&, std::string& error, int64_t& frames)> bind;

    // "name arguments", as an error or the usage names it.
    std::string form() const;
};

// A parsed line: its row and the handler bound to the line's arguments.
struct Command {
    const CommandRow* row = nullptr;
    Run run;
    int64_t frames = 0;  // the frames it plays by its durations

    bool isSetup() const { return row->stage == Stage::Setup; }
    std::string_view name() const { return row->name; }
};

namespace detail {

// The parameters of a handler: a lambda's call operator or a plain function.
template <class Handler>
struct HandlerTraits : HandlerTraits<decltype(&Handler::operator())> {};
template <class Result, class First, class... Args>
struct HandlerTraits<Result (*)(First, Args...)> {
    using Subject = std::remove_reference_t<First>;
    using Values = std::tuple<std::decay_t<Args>...>;
};
template <class Lambda, class Result, class First, class... Args>
struct HandlerTraits<Result (Lambda::*)(First, Args...) const>
    : HandlerTraits<Result (*)(First, Args...)> {};

template <class Values, size_t... I>
bool readAll(Words& words, Values& values, std::string& error, std::index_sequence<I...>) {
    return (readArgument(words, std::get<I>(values), error) && ...) && words.atEnd();
}

// The frames of the Duration arguments among the values.
template <class Values, size_t... I>
int64_t framesOf(const Values& values, std::index_sequence<I...>) {
    [[maybe_unused]] auto frames = [](const auto& value) -> int64_t {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, Duration>) {
            return value.frames;
        } else if constexpr (std::is_same_v<Value, Sight>) {
            return value.limit.frames;
        } else {
            return 0;
        }
    };
    return (int64_t{0} + ... + frames(std::get<I>(values)));
}

template <class Handler, class Subject, class Values>
Outcome call(const Handler& handler, Subject& subject, const Values& values) {
    auto invoke = [&](const auto&... args) { return handler(subject, args...); };
    if constexpr (std::is_void_v<decltype(std::apply(invoke, values))>) {
        std::apply(invoke, values);
        return {};
    } else {
        return std::apply(invoke, values);
    }
}

}  // namespace detail

// A row whose handler takes the Target (a command) or the Options (a set-up line) and then one
// value of each argument kind, in the order of the line; it returns nothing or an Outcome.
template <class Handler>
CommandRow row(std::string_view name, std::string_view arguments, Handler handler) {
    using Traits = detail::HandlerTraits<Handler>;
    using Subject = typename Traits::Subject;
    using Values = typename Traits::Values;
    static_assert(std::is_same_v<Subject, Target> || std::is_same_v<Subject, Options>,
                  "a handler takes the Target or the Options first");
    constexpr bool setup = std::is_same_v<Subject, Options>;
    auto bind = [handler](Words& words, std::string& error, int64_t& frames) -> std::optional<Run> {
        Values values;
        auto all = std::make_index_sequence<std::tuple_size_v<Values>>();
        if (!detail::readAll(words, values, error, all)) return {};
        frames = detail::framesOf(values, all);
        return Run([handler, values](Target& target) {
            if constexpr (setup) {
                return detail::call(handler, target.settings(), values);
            } else {
                return detail::call(handler, target, values);
            }
        });
    };
    return CommandRow{name, arguments, setup ? Stage::Setup : Stage::Play, bind};
}

}  // namespace desktop::script
