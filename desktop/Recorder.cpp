/*
 * Writes each input of a run as one script line, with time kept as a count of frames. Counting a
 * frame writes nothing; the next input first turns the frames gathered so far into a single wait
 * line, so each input method calls flushWait before its own output. The stream must be opened
 * first, then the set-up written, then the inputs, and close adds the last wait.
 */
#include "desktop/Recorder.h"

#include <charconv>

#include "desktop/QuotedText.h"

namespace desktop {
namespace {

// The shortest text that reads back as exactly this value.
std::string exact(double value) {
    // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308, so 32
    // always hold it and the result needs no error check.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

const char* phaseWord(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "down";
        case engine::TouchPhase::Moved:
            return "move";
        default:
            return "up";
    }
}

}  // namespace

bool Recorder::open(const std::string& path, std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    return true;
}

void Recorder::writeSetup(const Options& settings, uint64_t seed, double start) {
    const Insets& insets = settings.safeArea;
    out_ << "# Input recorded by fishing; replay: fishing --headless --data DIR --script FILE\n"
         << "# The run began with the data folder as it was then: replay on a copy of it.\n"
         << "seed " << seed << "\n"
         << "start " << exact(start) << "\n"
         << "size " << settings.frameSize.width << "x" << settings.frameSize.height << "\n"
         << "safe-area " << exact(insets.top) << "," << exact(insets.bottom) << ","
         << exact(insets.left) << "," << exact(insets.right) << "\n"
         << "lang " << settings.language.value_or(0) << "\n";
}

void Recorder::flushWait() {
    // Inputs within the same frame follow one another with no wait line between them.
    if (pendingFrames_ == 0) return;
    // framesFor multiplies by the same rate and rounds, which gives the count back: at 60 frames a
    // second, 90 frames would be written as 1.5.
    out_ << "wait " << exact(static_cast<double>(pendingFrames_) / script::kFramesPerSecond)
         << "\n";
    pendingFrames_ = 0;
}

void Recorder::touch(engine::TouchPhase phase, engine::Vec2 location) {
    flushWait();
    out_ << "touch " << phaseWord(phase) << " " << exact(location.x) << " " << exact(location.y)
         << "\n";
}

void Recorder::back() {
    flushWait();
    out_ << "back\n";
}

void Recorder::advanceClock(double seconds) {
    flushWait();
    // A jump is read only with a sign in front. to_chars writes a minus but no plus, so 90 becomes
    // "+90" and -90 stays "-90".
    out_ << "clock " << (seconds < 0 ? "" : "+") << exact(seconds) << "\n";
}

void Recorder::storeSet(const script::StoreSet& set) {
    flushWait();
    out_ << "store set " << set.key << " ";
    std::visit(
        [this](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                out_ << "int " << value;
            } else if constexpr (std::is_same_v<T, float>) {
                // The float widens to a double first, so 0.1f is written as 0.10000000149011612,
                // which narrows back to the same float.
                out_ << "float " << exact(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                out_ << "bool " << (value ? "true" : "false");
            } else {
                // Quoting keeps a text with line breaks on one script line and preserves blanks at
                // its ends, which an unquoted value would lose.
                out_ << "string " << quotedText(value);
            }
        },
        set.value);
    out_ << "\n";
}

void Recorder::hostAnswer(const HostAnswer& answer) {
    flushWait();
    out_ << "host " << hostAnswerText(answer) << "\n";
}

void Recorder::close() {
    // A recorder that was never opened, or is already closed, has nothing to finish, so a second
    // call does nothing.
    if (!out_.is_open()) return;
    flushWait();
    out_.close();
}

}  // namespace desktop
