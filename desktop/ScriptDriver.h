#pragma once
#include <iosfwd>
#include <string>

#include "desktop/Script.h"
#include "desktop/Session.h"

namespace desktop {

// Runs a script against a session: set-up lines first, then the game starts and each command
// steps frames, feeds input or looks at the state. Replies ("store get") go to out, errors to
// err as "script:LINE: message".
class ScriptDriver {
  public:
    // Relative file names in the script are taken inside outputDir when it is not empty.
    ScriptDriver(Session& session, std::ostream& out, std::ostream& err,
                 std::string outputDir = {});

    // Exit codes of the program.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadScript = 2;

    // A whole script read first, so a bad line stops it before anything runs.
    int runAll(std::istream& in);
    // Line by line as the lines arrive (standard input).
    int runStreaming(std::istream& in);

  private:
    struct Outcome {
        int code = kOk;
        bool stop = false;
    };
    Outcome execute(const script::Command& command, int line);
    Outcome runCommand(const script::Command& command, int line);
    void applySetup(const script::Command& command);
    std::string pathFor(const std::string& file) const;
    int finish();
    Outcome fail(int code, int line, const std::string& message);

    Session& session_;
    std::ostream& out_;
    std::ostream& err_;
    std::string outputDir_;
};

}  // namespace desktop
