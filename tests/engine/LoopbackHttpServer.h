/*
 * Serves canned HTTP replies to a client in the same test. An acceptor thread takes connections
 * and starts a thread for each, which reads one request, counts it, looks its path up and then
 * sends the reply or stalls. The test thread and the connection threads share the answers and the
 * counts under one mutex, while an atomic flag ends the loops. Answers may be set or replaced
 * while the server runs.
 */
#pragma once
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/engine/LoopbackListener.h"

// What the server sends for one path: a status line, extra header lines (each ending in
// "\r\n") and a body; or, with `stall`, nothing at all until the client gives up.
struct HttpAnswer {
    std::string status = "200 OK";
    std::string headers;
    std::string body;
    bool stall = false;

    static HttpAnswer ok(std::string body) {
        HttpAnswer answer;
        answer.body = std::move(body);
        return answer;
    }
    static HttpAnswer failing(std::string status, std::string body = "") {
        HttpAnswer answer = ok(std::move(body));
        answer.status = std::move(status);
        return answer;
    }
    static HttpAnswer redirecting(const std::string& location) {
        HttpAnswer answer = failing("302 Found");
        answer.headers = "Location: " + location + "\r\n";
        return answer;
    }
    static HttpAnswer stalling() {
        HttpAnswer answer;
        answer.stall = true;
        return answer;
    }
};

// An HTTP server on an ephemeral port of 127.0.0.1 that answers each path as the test set it
// (404 for any other), every connection on a thread of its own, and counts the requests by
// path.
class LoopbackHttpServer {
  public:
    LoopbackHttpServer() {
        listener_ = listenOnLoopback(port_);
        // Started last, since the thread polls listener_ at once.
        acceptor_ = std::thread([this] { acceptAll(); });
    }

    ~LoopbackHttpServer() {
        stop_ = true;
        // The acceptor is joined first because it alone adds to connections_; after that the
        // vector can be walked without a lock. A stalled connection sees stop_ at its next short
        // poll, so these joins do not wait for its client.
        acceptor_.join();
        for (std::thread& connection : connections_) connection.join();
        close(listener_);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void answer(const std::string& path, HttpAnswer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(answer);
    }
    // A redirect from `path` to `location`.
    void redirect(const std::string& path, const std::string& location) {
        answer(path, HttpAnswer::redirecting(location));
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = seen_.find(path);
        return found == seen_.end() ? 0 : found->second;
    }
    // Counts requests to unknown paths too, as serve counts before it looks for an answer.
    int requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        int total = 0;
        for (const auto& entry : seen_) total += entry.second;
        return total;
    }

  private:
    void acceptAll() {
        while (!stop_) {
            // The short poll instead of a blocking accept lets the loop notice stop_ when no
            // client comes.
            if (!readableSoon(listener_)) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) connections_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        const std::string path = readPath(client);
        HttpAnswer reply;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted before the reply goes out, so a client that has its answer is already in the
            // count.
            ++seen_[path];
            auto found = answers_.find(path);
            // The answer is copied, so the mutex is free during a slow send or a stall and the
            // test can go on calling answer and requests.
            reply = found == answers_.end() ? HttpAnswer::failing("404 Not Found", "no such page")
                                            : found->second;
        }
        if (reply.stall) {
            stall(client);
        } else {
            send(client, reply);
        }
        close(client);
    }

    std::string readPath(int client) const {
        std::string head;
        char buffer[1024];
        // A client that never finishes its header block holds this thread for about two seconds at
        // most.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (head.find("\r\n\r\n") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline && !stop_) {
            if (!readableSoon(client)) continue;
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<size_t>(got));
        }
        // The path is what stands between the first two spaces: "GET /a?b=1 HTTP/1.1" gives
        // "/a?b=1", so a query string is part of the key. With no space at all the path is empty.
        const size_t start = head.find(' ');
        if (start == std::string::npos) return {};
        return head.substr(start + 1, head.find(' ', start + 1) - start - 1);
    }

    // Answers nothing until the client hangs up or the server stops.
    void stall(int client) const {
        char buffer[256];
        while (!stop_) {
            if (readableSoon(client) && recv(client, buffer, sizeof buffer, 0) <= 0) return;
        }
    }

    static void send(int client, const HttpAnswer& reply) {
        // reply.headers brings its own line ends, so the "\r\n" after it makes the blank line
        // before the body.
        const std::string message = "HTTP/1.1 " + reply.status +
                                    "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                    "\r\nConnection: close\r\n" + reply.headers + "\r\n" +
                                    reply.body;
        // A send may take only part of the message, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
        // would end the test process.
        for (size_t sent = 0; sent < message.size();) {
            const ssize_t wrote =
                ::send(client, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) return;
            sent += static_cast<size_t>(wrote);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, HttpAnswer> answers_;
    std::map<std::string, int> seen_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // the acceptor's own until the end
};
