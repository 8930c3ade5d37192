#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpTransfer;

struct HttpResponse {
    long status = 0;  // the last HTTP status received, 0 when no answer came
    std::string body;
    std::string tag;    // the request's tag, handed back unchanged
    bool ok = false;    // a 2xx answer arrived in full
    std::string error;  // why ok is false; empty when ok
};

// Asynchronous GET over http and https only (redirects included). Transfers run side by side
// (up to kMaxParallel, later ones wait their turn) on one worker thread that the first request
// starts, so a server that never answers holds up no other; each completion is posted to
// mainThreadQueue(), so it runs on the main thread when that queue is drained. A failure never
// throws: it arrives as a response with ok false and a readable error.
class HttpClient {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    struct Limits {
        long connectSeconds = 10;
        long totalSeconds = 30;
        size_t maxBodyBytes = 1 << 20;
    };
    static constexpr size_t kMaxParallel = 4;

    static HttpClient& shared();
    ~HttpClient();

    void get(const std::string& url, const std::string& tag, Completion done);
    // Both apply to requests asked for afterwards; defaults 10 s to connect, 30 s in all. The
    // total is counted from the moment a request is asked for (time spent waiting for a free
    // transfer included), the connect limit from when its transfer starts, within the total.
    void setTimeouts(long connectSeconds, long totalSeconds);
    // Larger bodies are cut off and fail with "body too large"; default 1 MiB.
    void setMaxBodyBytes(size_t maxBytes);
    // Aborts the running transfers, drops the waiting ones (none of them completes) and joins
    // the worker. A later get starts a new worker.
    void shutdown();

  private:
    using Clock = std::chrono::steady_clock;
    struct Request {
        std::string url;
        std::string tag;
        Completion done;
        Limits limits;
        Clock::time_point askedAt;
    };
    struct Running;

    explicit HttpClient(bool curlReady);
    void run();
    void startWaiting(std::vector<Request>& expired);
    bool finishDone();
    long pollMilliseconds();
    void complete(Request& request, HttpResponse response) const;

    std::mutex mutex_;
    std::deque<Request> waiting_;
    Limits limits_;
    std::atomic<bool> stopping_{false};
    const bool curlReady_;   // curl's global state made, released by the destructor
    void* multi_ = nullptr;  // the worker's curl multi handle; get() and shutdown() wake it
    std::thread worker_;
    std::vector<Running> running_;  // the worker's own
};

}  // namespace engine
