#pragma once
#include <iosfwd>
#include <string>

#include "desktop/Script.h"
#include "desktop/Session.h"

namespace desktop {

// Runs a script against a session: set-up lines first, then the game starts and each command
// steps frames, feeds input or looks at the state. Replies ("store get") go to out, errors to
// err as "script:LINE: message".
class ScriptDriver : private script::Target {
  public:
    // Relative file names in the script are taken inside outputDir when it is not empty.
    ScriptDriver(Session& session, std::ostream& out, std::ostream& err,
                 std::string outputDir = {});

    static constexpr int kOk = script::kExitOk;
    static constexpr int kFailed = script::kExitFailed;
    static constexpr int kBadScript = script::kExitBadScript;

    // A whole script read first, so a bad line stops it before anything runs.
    int runAll(std::istream& in);
    // Line by line as the lines arrive (standard input).
    int runStreaming(std::istream& in);

  private:
    script::Outcome execute(const script::Command& command, int line);
    bool startSession();
    int finish();
    int fail(int code, int line, const std::string& message);
    std::string pathFor(const std::string& file) const;

    // What the commands act on.
    Options& settings() override;
    bool frame() override;
    void touch(engine::TouchPhase phase, engine::Vec2 at) override;
    std::optional<engine::Vec2> locate(const NodeSelector& selector) override;
    void back() override;
    void advanceClock(double seconds) override;
    std::optional<std::string> storeValue(const std::string& key) override;
    void storeSet(const script::StoreSet& set) override;
    void reply(std::string_view line) override;
    bool dumpTree(const std::string& file, std::string& error) override;
    script::Shot screenshot(const std::string& file) override;
    void hostAnswer(const HostAnswer& answer) override;
    void hostAutomatic(bool on) override;
    bool autoplay(int casts, const std::string& file, std::string& error,
                  std::optional<BuyPolicy> policy) override;

    Session& session_;
    std::ostream& out_;
    std::ostream& err_;
    std::string outputDir_;
};

}  // namespace desktop
