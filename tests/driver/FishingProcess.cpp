/*
 * Starts programs with posix_spawn and hands back their exit code and output, either after a full
 * run or while they run beside the test. The one-shot runners share runWith, which sends the
 * streams to files, waits and reads them back. FishingChild instead keeps pipes open, so a test
 * can send a line, read the answer, and finally reap the child through finish or endsWithin. Both
 * paths build arguments and environment in spawn and turn wait statuses into codes with codeOf.
 * The JSON helpers at the end search the tree dumps a run leaves behind.
 */
#include "FishingProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace {

const std::string kProgram = FISHING_BINARY_DIR "/fishing";

// Keeps argument and environment strings alive as the char* arrays spawn wants.
struct CStrings {
    // The pointers are taken only after the strings are in their final place, and the closing null
    // marks the end of the array. A copy of this struct would still point into the strings of the
    // first one.
    explicit CStrings(std::vector<std::string> texts) : strings(std::move(texts)) {
        for (std::string& s : strings) pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
    std::vector<std::string> strings;
    std::vector<char*> pointers;
};

// Follows the shell's convention: a program that exits with 3 gives 3, one ended by SIGKILL (9)
// gives 128 + 9 = 137.
int codeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Blocks until the child ends and reaps it, so it works once per pid; -1 means there was nothing
// to wait for.
int exitCodeOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return codeOf(status);
}

pid_t spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& environment, posix_spawn_file_actions_t* actions) {
    // By convention argv[0] is the program itself, so the caller's arguments start at index 1.
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    CStrings argv(all), envp(environmentWith(environment));
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), actions, nullptr, argv.pointers.data(),
                    envp.pointers.data()) != 0) {
        return -1;
    }
    return pid;
}

ProcessResult runWith(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment, const std::string& stdinFile) {
    // Files rather than pipes take the output, so a child that prints a lot can't block on a full
    // pipe while this side only waits for its end. The folder must outlive the reads below, as its
    // destructor deletes it.
    TempFolder streams;
    std::string outPath = streams.file("out"), errPath = streams.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 0, stdinFile.empty() ? "/dev/null" : stdinFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    ProcessResult result;
    pid_t pid = spawn(program, args, environment, &actions);
    // A failed spawn leaves exitCode at its default of -1.
    if (pid > 0) result.exitCode = exitCodeOf(pid);
    posix_spawn_file_actions_destroy(&actions);
    result.out = readWholeFile(outPath);
    result.err = readWholeFile(errPath);
    return result;
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "driver-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern then holds the real name. On
    // failure path_ stays empty, and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    std::string target = file(name);
    // The stream is a temporary, closed at the end of this statement, so the content has left its
    // buffer before the path is returned.
    std::ofstream(target, std::ios::binary) << content;
    return target;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    // Without a '=' find gives npos and the whole entry is the name, so "LANG" and "LANG=C" both
    // yield "LANG".
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        bool changed = false;
        for (const std::string& change : changes) changed |= nameOf(change) == nameOf(entry);
        if (!changed) env.push_back(entry);
    }
    // Inherited entries named in the changes are already gone. With {"HOME=/x", "LANG"} both old
    // values were dropped, and only HOME=/x is added here.
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    return env;
}

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
    return runWith(program, args, environment, {});
}

ProcessResult runFishing(const std::vector<std::string>& args, const std::string& stdinFile,
                         const std::vector<std::string>& environment) {
    return runWith(kProgram, args, environment, stdinFile);
}

FishingChild::FishingChild(const std::vector<std::string>& args,
                           const std::vector<std::string>& environment) {
    // A line sent to a program that has just ended (one killed inside a command) must fail the
    // write, not end the test.
    signal(SIGPIPE, SIG_IGN);
    int input[2], output[2];
    // Close-on-exec keeps the child from inheriting this side's pipe ends. If it held the write
    // end of its own input, closing in_ would never show it an end of file. The dup2 actions below
    // give it descriptors 0 and 1 without that flag.
    if (pipe2(input, O_CLOEXEC) != 0) return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, streams_.file("err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_ = spawn(kProgram, args, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies now. Keeping output[1] open here would stop readLine from ever
    // seeing the end of the output.
    close(input[0]);
    close(output[1]);
    in_ = fdopen(input[1], "w");
    out_ = fdopen(output[0], "r");
}

FishingChild::~FishingChild() {
    // A test that stopped early leaves it running; a window would never end by itself.
    terminate();
    std::string ignored;
    finish(ignored);
    if (out_) fclose(out_);
}

void FishingChild::send(const std::string& line) {
    if (!in_) return;
    fputs((line + "\n").c_str(), in_);
    // A pipe stream is buffered, so without the flush the line could stay here while the test
    // waits for its answer.
    fflush(in_);
}

// Blocks until a newline or the end of the output; a blank line and the end both come back empty.
std::string FishingChild::readLine() {
    std::string line;
    for (int c; out_ && (c = fgetc(out_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return line;
}

void FishingChild::terminate() {
    // The check matters beyond a missing child: kill with pid -1 would signal every process this
    // user may signal.
    if (pid_ > 0) ::kill(pid_, SIGTERM);
}

int FishingChild::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    std::string ignored;
    return finish(ignored);
}

int FishingChild::finish(std::string& err) {
    // The input closes before the wait, since a child still reading commands needs the end of file
    // to stop.
    if (in_) {
        fclose(in_);
        in_ = nullptr;
    }
    if (pid_ > 0) {
        exitCode_ = exitCodeOf(pid_);
        // Marks the child as reaped, so a second call, or one after endsWithin, returns the stored
        // code without waiting again.
        pid_ = -1;
    }
    err = readWholeFile(streams_.file("err"));
    return exitCode_;
}

bool FishingChild::endsWithin(double seconds) {
    // Polls every 50 ms, 20 times a second: 2 seconds give i from 0 to 40, so 41 checks. The input
    // stays open, so the child isn't prompted to end. With no child left to wait for, the answer
    // is true at once.
    for (int i = 0; pid_ > 0 && i <= static_cast<int>(seconds * 20); ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitCode_ = codeOf(status);
            pid_ = -1;
            return true;
        }
        usleep(50000);
    }
    return pid_ <= 0;
}

std::unique_ptr<FishingChild> promotedGame(const std::string& data, const std::string& promoUrl) {
    auto game = std::make_unique<FishingChild>(std::vector<std::string>{
        "--headless", "--script", "-", "--data", data, "--promo-url", promoUrl});
    // These lines are only written to the pipe; the function returns without waiting for the game
    // to carry them out.
    game->send("store set saved_accept int 1");
    game->send("wait 3.5");
    game->send("tap 320 600");
    return game;
}

std::string readWholeFile(const std::string& path) {
    // A file that can't be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

rapidjson::Document readDump(const std::string& path) {
    rapidjson::Document document;
    std::string text = readWholeFile(path);
    document.Parse(text.c_str(), text.size());
    // A failed parse is turned into null, so findNode on the result simply finds nothing.
    if (document.HasParseError()) document.SetNull();
    return document;
}

// The result points into the given document, which must outlive it. The node itself is tested
// before its children, which are searched in order.
const rapidjson::Value* findNode(const rapidjson::Value& node, const std::string& name) {
    if (!node.IsObject()) return nullptr;
    if (node.HasMember("name") && name == node["name"].GetString()) return &node;
    if (!node.HasMember("children")) return nullptr;
    for (const auto& child : node["children"].GetArray()) {
        if (const rapidjson::Value* found = findNode(child, name)) return found;
    }
    return nullptr;
}
