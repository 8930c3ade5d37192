#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/TaskQueue.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using namespace std::chrono_literals;

constexpr const char* kFishBody = "three bears in a boat";
constexpr size_t kBigBodyBytes = 4096;

// An HTTP server on an ephemeral loopback port, answering by path, each connection on a thread
// of its own so that a stalled answer holds up no other.
class TestHttpServer {
  public:
    TestHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener_, 8);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~TestHttpServer() {
        stop_ = true;
        thread_.join();
        for (std::thread& connection : connections_) connection.join();
        close(listener_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requestsSeen() const { return requestsSeen_; }

  private:
    void serve() {
        while (!stop_) {
            if (!readable(listener_)) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            connections_.emplace_back([this, client] {
                answer(client, readPath(client));
                close(client);
            });
        }
    }

    bool readable(int fd) const {
        pollfd wanted{fd, POLLIN, 0};
        return poll(&wanted, 1, 20) > 0;
    }

    std::string readPath(int client) {
        std::string head;
        char buffer[1024];
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (head.find("\r\n\r\n") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            if (!readable(client)) continue;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<size_t>(got));
        }
        ++requestsSeen_;
        const size_t start = head.find(' ') + 1;
        return head.substr(start, head.find(' ', start) - start);
    }

    void answer(int client, const std::string& path) {
        if (path == "/fish") return send(client, "200 OK", "", kFishBody);
        if (path == "/to-fish") return send(client, "302 Found", "Location: /fish\r\n", "");
        if (path == "/to-file")
            return send(client, "302 Found", "Location: file:///etc/passwd\r\n", "");
        if (path == "/to-ftp") {
            const std::string location = "Location: ftp://127.0.0.1:" + std::to_string(port_);
            return send(client, "302 Found", location + "/\r\n", "");
        }
        if (path == "/loop") return send(client, "302 Found", "Location: /loop\r\n", "");
        if (path == "/big") return send(client, "200 OK", "", std::string(kBigBodyBytes, 'x'));
        if (path == "/slow") return stall(client);
        send(client, "404 Not Found", "", "no such page");
    }

    // Answers nothing until the client gives up or the server stops.
    void stall(int client) {
        char buffer[256];
        while (!stop_) {
            if (readable(client) && recv(client, buffer, sizeof buffer, 0) <= 0) return;
        }
    }

    static void send(int client, const std::string& status, const std::string& headers,
                     const std::string& body) {
        const std::string message = "HTTP/1.1 " + status +
                                    "\r\nContent-Length: " + std::to_string(body.size()) +
                                    "\r\nConnection: close\r\n" + headers + "\r\n" + body;
        ::send(client, message.data(), message.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requestsSeen_{0};
    std::thread thread_;
    std::vector<std::thread> connections_;  // touched by the accepting thread only
};

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Short limits so that a fault fails the test quickly instead of hanging it.
        client().setTimeouts(2, 5);
    }

    void TearDown() override {
        client().shutdown();
        engine::mainThreadQueue().drain();
        const HttpClient::Limits defaults;
        client().setTimeouts(defaults.connectSeconds, defaults.totalSeconds);
        client().setMaxBodyBytes(defaults.maxBodyBytes);
    }

    static HttpClient& client() { return HttpClient::shared(); }

    // Runs the main-thread queue until the condition holds or the time is up.
    static bool drainUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::mainThreadQueue().drain();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    HttpResponse fetch(const std::string& url) {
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
        EXPECT_LT(took[tag], std::chrono::seconds(limit) + 600ms);
    }
}

TEST_F(HttpClientTest, ARequestWaitingForAFreeTransferKeepsItsOwnLimits) {
    Arrivals arrivals;
    auto& took = arrivals.took;
    auto& answers = arrivals.answers;
    const auto record = arrivals.recorder();
    client().setTimeouts(3, 3);
    for (size_t i = 0; i < HttpClient::kMaxParallel; ++i) {
        client().get(server_.url("/slow"), "stalled " + std::to_string(i), record);
    }
    client().setTimeouts(1, 1);
    client().get(server_.url("/fish"), "impatient", record);
    client().setTimeouts(5, 6);
    client().get(server_.url("/fish"), "patient", record);
    ASSERT_TRUE(drainUntil([&] { return answers.size() == HttpClient::kMaxParallel + 2; }));

    EXPECT_FALSE(answers["impatient"].ok);
    EXPECT_NE(answers["impatient"].error.find("timed out"), std::string::npos);
    EXPECT_GE(took["impatient"], 1s);
    EXPECT_LT(took["impatient"], 1600ms);
    EXPECT_TRUE(answers["patient"].ok) << answers["patient"].error;
    EXPECT_GE(took["patient"], 3s) << "it starts when a stalled transfer gives up";
    EXPECT_LT(took["patient"], 3600ms);
    EXPECT_EQ(server_.requestsSeen(), static_cast<int>(HttpClient::kMaxParallel) + 1);
}

TEST_F(HttpClientTest, CompletionRunsOnTheMainThreadOnlyWhenItDrains) {
    bool ran = false;
    std::thread::id ranOn;
    client().get(server_.url("/fish"), "cmd_icon", [&](const HttpResponse& response) {
        ran = response.ok;
        ranOn = std::this_thread::get_id();
    });
    const auto deadline = std::chrono::steady_clock::now() + 8s;
    while (engine::mainThreadQueue().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    ASSERT_FALSE(engine::mainThreadQueue().empty());
    EXPECT_FALSE(ran) << "the completion waits for the main thread";

    engine::mainThreadQueue().drain();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, ShutdownAbortsASlowTransferWithoutCompleting) {
    client().setTimeouts(10, 30);
    bool completed = false;
    client().get(server_.url("/slow"), "cmd_json", [&](const HttpResponse&) { completed = true; });
    ASSERT_TRUE(drainUntil([&] { return server_.requestsSeen() > 0; }));

    const auto start = std::chrono::steady_clock::now();
    client().shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    engine::mainThreadQueue().drain();
    EXPECT_FALSE(completed);
}

}  // namespace
