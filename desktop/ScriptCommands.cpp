/*
 * Turns script lines into actions on a Target: a table pairs command names with handlers, and
 * row() works out from a handler's parameters which arguments to read and whether the line is
 * set-up or play. Handlers reach the game through the Target interface, so they hold no state of
 * their own. One that can fail returns an Outcome, which stops the run with exit code 1 and a
 * message; one that returns nothing lets the run go on. commandTable() builds the rows at its
 * first call.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "desktop/Script.h"

namespace desktop::script {
namespace {

// Steps frames until the count is done or the game ends.
void frames(Target& game, int64_t count) {
    // The count is tested before the frame, so a count of 0 plays nothing.
    for (int64_t i = 0; i < count && game.frame(); ++i) {
    }
}

// A frame runs between press and release, so the game gets to see the finger down before it lifts.
void tapAt(Target& game, engine::Vec2 at) {
    game.touch(engine::TouchPhase::Began, at);
    frames(game, 1);
    game.touch(engine::TouchPhase::Ended, at);
}

Outcome tap(Target& game, const TapTarget& target) {
    if (target.at) {
        tapAt(game, *target.at);
        return {};
    }
    // One look, with no waiting: a script that taps something still on its way needs a "wait
    // until" line first.
    auto at = game.locate(target.selector);
    if (!at) return Outcome::failed("nothing in sight has " + target.selector.text());
    tapAt(game, *at);
    return {};
}

// Frames until the selector finds something in sight, within the limit.
Outcome waitUntil(Target& game, const Sight& sight) {
    // The look comes before the frame, so a node already in sight passes even with a limit of 0. A
    // limit of 1 s allows 60 frames and 61 looks, the last one after the final frame.
    for (int64_t i = 0; !game.locate(sight.selector); ++i) {
        if (i >= sight.limit.frames || !game.frame()) {
            char seconds[32];
            // %g drops needless zeros: 600 frames print as "10", 90 as "1.5".
            std::snprintf(seconds, sizeof seconds, "%g",
                          double(sight.limit.frames) / kFramesPerSecond);
            return Outcome::failed(std::string("waited ") + seconds +
                                   " s, and nothing came in sight that has " +
                                   sight.selector.text());
        }
    }
    return {};
}

// Plays a frame before each move, so the moves are spread over time. With a count of 4, a drag
// from x 0 to x 100 moves to 25, 50, 75 and 100. The release is sent even when the game ends on
// the way.
void drag(Target& game, engine::Vec2 from, engine::Vec2 to, int64_t count) {
    game.touch(engine::TouchPhase::Began, from);
    for (int64_t i = 1; i <= count && game.frame(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        game.touch(engine::TouchPhase::Moved, from + (to - from) * t);
    }
    game.touch(engine::TouchPhase::Ended, to);
}

void storeGet(Target& game, const Key& key) {
    auto value = game.storeValue(key.name);
    // An unset key is an answer and not a failure, so the script goes on.
    game.reply(value ? key.name + "=" + *value : key.name + " unset");
}

Outcome screenshot(Target& game, const FileName& file) {
    switch (game.screenshot(file.path)) {
        case Shot::Written:
            return {};
        case Shot::NotAvailable:
            // Having nothing to draw on is told to the script's reader and the run goes on; a
            // picture that cannot be written stops it.
            game.reply("screenshot: not available");
            return {};
        case Shot::Failed:
            break;
    }
    return Outcome::failed("cannot write the screenshot " + file.path);
}

Outcome dumpTree(Target& game, const FileName& file) {
    std::string error;
    if (!game.dumpTree(file.path, error)) return Outcome::failed(error);
    return {};
}

// A two-word name stands before the one-word name it begins with. "autoplay buying" keeps this
// order too: as an "autoplay" line, its second word would be read as the number of casts.
std::vector<CommandRow> makeTable() {
    using engine::TouchPhase;
    using engine::Vec2;
    return {
        // Before "wait": a line "wait until ..." is this row's.
        row("wait until", "KEY=VALUE... [SECONDS]", waitUntil),
        row("wait", "SECONDS", [](Target& g, Duration d) { frames(g, d.frames); }),
        row("tap", "X Y|KEY=VALUE...", tap),
        row("touch", "down|move|up X Y", [](Target& g, TouchPhase p, Vec2 at) { g.touch(p, at); }),
        row("drag", "X1 Y1 X2 Y2 SECONDS",
            [](Target& g, Vec2 from, Vec2 to, Duration d) {
                // A drag of 0 s still gets one frame and one move, which lands on the end point.
                drag(g, from, to, std::max<int64_t>(1, d.frames));
            }),
        row("back", "", [](Target& g) { g.back(); }),
        row("clock", "+SECONDS", [](Target& g, ClockJump j) { g.advanceClock(j.seconds); }),
        row("store get", "KEY", storeGet),
        row("store set", "KEY int|float|bool|string VALUE",
            [](Target& g, Key key, StoreValue value) {
                g.storeSet({key.name, value});
            }),
        row("dump tree", "FILE", dumpTree),
        row("screenshot", "FILE", screenshot),
        row("autoplay buying", "POLICY CASTS FILE",
            [](Target& g, PolicyName policy, Count casts, FileName file) {
                std::string error;
                return g.autoplay(casts.value, file.path, error, policy.value)
                           ? Outcome{}
                           : Outcome::failed(error);
            }),
        row("autoplay", "CASTS FILE",
            [](Target& g, Count casts, FileName file) {
                std::string error;
                return g.autoplay(casts.value, file.path, error, std::nullopt)
                           ? Outcome{}
                           : Outcome::failed(error);
            }),
        row("quit", "", [](Target&) { return Outcome::quit(); }),
        // Before "host": a line "host auto ..." is this row's.
        row("host auto", "on|off", [](Target& g, Switch s) { g.hostAutomatic(s.on); }),
        row("host", "NAME ARG...", [](Target& g, const HostAnswer& a) { g.hostAnswer(a); }),

        row("seed", "N", [](Options& o, Seed s) { o.seed = s.value; }),
        row("start", "TIME", [](Options& o, StartTime t) { o.start = t.seconds; }),
        row("size", "WxH", [](Options& o, engine::Size s) { o.frameSize = s; }),
        row("safe-area", "T,B,L,R", [](Options& o, Insets i) { o.safeArea = i; }),
        row("lang", "N", [](Options& o, LanguageNumber n) { o.language = n.value; }),
    };
}

}  // namespace

const std::vector<CommandRow>& commandTable() {
    // Parsed commands keep pointers to their rows, so the table is built once and stays in place
    // until the program ends.
    static const std::vector<CommandRow> table = makeTable();
    return table;
}

}  // namespace desktop::script
