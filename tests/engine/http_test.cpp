/*
 * Runs the shared HttpClient against a loopback server and checks what each request reports:
 * answers, refused redirects, size and time limits, waiting for a free transfer, and shutdown. A
 * request goes out through get with a tag and a completion; the completion then waits in
 * mainThreadQueue() until the test thread drains it, so a test has to drain to see an answer.
 * Limits are set on the client before get and stay with that request. The client outlives each
 * test, so the fixture stops it and restores its limits, while the server is new for each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/TaskQueue.h"
#include "tests/engine/LoopbackHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using namespace std::chrono_literals;

constexpr const char* kFishBody = "three bears in a boat";
constexpr size_t kBigBodyBytes = 4096;

// The loopback server with the paths these tests ask for.
class TestHttpServer : public LoopbackHttpServer {
  public:
    TestHttpServer() {
        answer("/fish", HttpAnswer::ok(kFishBody));
        redirect("/to-fish", "/fish");
        redirect("/to-file", "file:///etc/passwd");
        // Cuts the four letters "http" off the server's URL and puts "ftp" in front, so that the
        // scheme alone is the reason for the refusal.
        redirect("/to-ftp", "ftp" + url("/").substr(4));
        redirect("/loop", "/loop");
        answer("/big", HttpAnswer::ok(std::string(kBigBodyBytes, 'x')));
        answer("/slow", HttpAnswer::stalling());
    }
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Short limits so that a fault fails the test quickly instead of hanging it.
        client().setTimeouts(2, 5);
    }

    void TearDown() override {
        // Shutdown comes before the drain, so that no transfer is still running while the queue is
        // emptied for the next test. That test uses the same client, which therefore has to accept
        // requests again after a shutdown.
        client().shutdown();
        engine::mainThreadQueue().drain();
        const HttpClient::Limits defaults;
        client().setTimeouts(defaults.connectSeconds, defaults.totalSeconds);
        client().setMaxBodyBytes(defaults.maxBodyBytes);
    }

    static HttpClient& client() { return HttpClient::shared(); }

    // Runs the main-thread queue until the condition holds or the time is up.
    static bool drainUntil(const std::function<bool()>& condition) {
        // Longer than the 5-second total limit from SetUp, so a request that times out still
        // reports its error before this wait gives up.
        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::mainThreadQueue().drain();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    HttpResponse fetch(const std::string& url) {
        // The count before the request tells a new answer from earlier ones, as one test may fetch
        // several times. If none comes in time, the expectation fails and an empty response is
        // returned instead of an older one.
        const size_t before = responses_.size();
        client().get(url, "cmd_json", [this](const HttpResponse& r) { responses_.push_back(r); });
        EXPECT_TRUE(drainUntil([&] { return responses_.size() > before; })) << url;
        return responses_.size() > before ? responses_.back() : HttpResponse{};
    }

    TestHttpServer server_;
    std::vector<HttpResponse> responses_;
};

TEST_F(HttpClientTest, AnswersAndRefusals) {
    struct Case {
        std::string url;
        bool ok;
        long status;
        std::string body;
        std::string errorPart;
    };
    // The status is that of the last answer received: a refused redirect leaves 302, a URL refused
    // at once leaves 0. A 404 is not ok but still delivers its body.
    const std::vector<Case> cases = {
        {server_.url("/fish"), true, 200, kFishBody, ""},
        {server_.url("/missing"), false, 404, "no such page", "404"},
        {server_.url("/to-fish"), true, 200, kFishBody, ""},
        {server_.url("/to-file"), false, 302, "", "Protocol \"file\" not supported"},
        {server_.url("/to-ftp"), false, 302, "", "Protocol \"ftp\" not supported"},
        {server_.url("/loop"), false, 302, "", "Maximum (5) redirects"},
        {"file:///etc/passwd", false, 0, "", "Protocol \"file\" not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const HttpResponse response = fetch(c.url);
        EXPECT_EQ(response.ok, c.ok);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.tag, "cmd_json");
        if (c.ok) {
            EXPECT_EQ(response.error, "");
        } else {
            EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
        }
    }
}

TEST_F(HttpClientTest, BodyOverTheCapIsRefused) {
    // One byte less than the page, 4095 against 4096, so the smallest possible excess is already
    // refused.
    client().setMaxBodyBytes(kBigBodyBytes - 1);
    const HttpResponse refused = fetch(server_.url("/big"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "body too large");
    EXPECT_EQ(refused.body, "");

    client().setMaxBodyBytes(kBigBodyBytes);
    EXPECT_TRUE(fetch(server_.url("/big")).ok) << "a body of exactly the cap fits";
}

TEST_F(HttpClientTest, SlowServerHitsTheTotalTimeout) {
    client().setTimeouts(1, 1);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = fetch(server_.url("/slow"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
}

// Each response by its tag, and how long after the start it came.
struct Arrivals {
    std::map<std::string, std::chrono::steady_clock::duration> took;
    std::map<std::string, HttpResponse> answers;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    // The completion holds a pointer to this object, which must stay in place until the last
    // answer is drained. Answers are keyed by tag, so two requests with the same tag would count
    // as one in the waits below.
    HttpClient::Completion recorder() {
        return [this](const HttpResponse& response) {
            took[response.tag] = std::chrono::steady_clock::now() - start;
            answers[response.tag] = response;
        };
    }
};

TEST_F(HttpClientTest, AFastAnswerOvertakesStalledOnesThatEachEndAtTheirOwnLimit) {
    Arrivals arrivals;
    auto& took = arrivals.took;
    auto& answers = arrivals.answers;
    const auto record = arrivals.recorder();
    const long stallLimits[] = {1, 2, 3};
    for (long limit : stallLimits) {
        // The limits change while earlier requests are under way; if they were not fixed at get,
        // the stalled requests could not end at three different times.
        client().setTimeouts(limit, limit);
        client().get(server_.url("/slow"), "stalled " + std::to_string(limit), record);
    }
    client().setTimeouts(2, 5);
    client().get(server_.url("/fish"), "fast", record);
    ASSERT_TRUE(drainUntil([&] { return answers.size() == 4; }));

    EXPECT_TRUE(answers["fast"].ok);
    EXPECT_LT(took["fast"], 1s);
    for (long limit : stallLimits) {
        const std::string tag = "stalled " + std::to_string(limit);
        SCOPED_TRACE(tag);
        EXPECT_FALSE(answers[tag].ok);
        EXPECT_NE(answers[tag].error.find("timed out"), std::string::npos) << answers[tag].error;
        EXPECT_GE(took[tag], std::chrono::seconds(limit));
        // The windows do not overlap: limit 1 must end between 1.0 and 1.6 seconds, limit 2
        // between 2.0 and 2.6. A timeout noticed only when another transfer ends would miss its
        // window.
        EXPECT_LT(took[tag], std::chrono::seconds(limit) + 600ms);
    }
}

TEST_F(HttpClientTest, ARequestWaitingForAFreeTransferKeepsItsOwnLimits) {
    Arrivals arrivals;
    auto& took = arrivals.took;
    auto& answers = arrivals.answers;
    const auto record = arrivals.recorder();
    // Stalled transfers take every parallel slot for 3 seconds, so the three requests after them
    // have to wait.
    client().setTimeouts(3, 3);
    for (size_t i = 0; i < HttpClient::kMaxParallel; ++i) {
        client().get(server_.url("/slow"), "stalled " + std::to_string(i), record);
    }
    client().setTimeouts(1, 1);
    client().get(server_.url("/fish"), "impatient", record);
    client().setTimeouts(5, 6);
    client().get(server_.url("/fish"), "patient", record);
    // Waiting is no connecting: only its total limit counts while it waits.
    client().setTimeouts(1, 6);
    client().get(server_.url("/fish"), "quick to connect", record);
    ASSERT_TRUE(drainUntil([&] { return answers.size() == HttpClient::kMaxParallel + 3; }));

    EXPECT_FALSE(answers["impatient"].ok);
    EXPECT_NE(answers["impatient"].error.find("timed out"), std::string::npos);
    EXPECT_GE(took["impatient"], 1s);
    EXPECT_LT(took["impatient"], 1600ms);
    EXPECT_TRUE(answers["patient"].ok) << answers["patient"].error;
    EXPECT_GE(took["patient"], 3s) << "it starts when a stalled transfer gives up";
    EXPECT_LT(took["patient"], 3600ms);
    EXPECT_TRUE(answers["quick to connect"].ok) << answers["quick to connect"].error;
    EXPECT_GE(took["quick to connect"], 3s);
    EXPECT_LT(took["quick to connect"], 3600ms);
    // The impatient request ran out of time while waiting and never reached the server, so two
    // requests are counted besides the stalled ones.
    EXPECT_EQ(server_.requests(), static_cast<int>(HttpClient::kMaxParallel) + 2);
}

TEST_F(HttpClientTest, CompletionRunsOnTheMainThreadOnlyWhenItDrains) {
    bool ran = false;
    std::thread::id ranOn;
    client().get(server_.url("/fish"), "cmd_icon", [&](const HttpResponse& response) {
        ran = response.ok;
        ranOn = std::this_thread::get_id();
    });
    const auto deadline = std::chrono::steady_clock::now() + 8s;
    // Polls the queue without draining it, unlike drainUntil, so the completion is ready but has
    // not run when ran is checked.
    while (engine::mainThreadQueue().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    ASSERT_FALSE(engine::mainThreadQueue().empty());
    EXPECT_FALSE(ran) << "the completion waits for the main thread";

    engine::mainThreadQueue().drain();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ShutdownAbortsASlowTransferWithoutCompleting) {
    // Far above the 3 seconds allowed below, so a quick return from shutdown cannot be a timeout.
    client().setTimeouts(10, 30);
    bool completed = false;
    client().get(server_.url("/slow"), "cmd_json", [&](const HttpResponse&) { completed = true; });
    // Waits until the server has counted the request, so that shutdown meets a transfer under way
    // and not one that has yet to start.
    ASSERT_TRUE(drainUntil([&] { return server_.requests() > 0; }));

    const auto start = std::chrono::steady_clock::now();
    client().shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    engine::mainThreadQueue().drain();
    EXPECT_FALSE(completed);
}

}  // namespace
