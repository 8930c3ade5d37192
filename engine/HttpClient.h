#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

struct HttpResponse {
    long status = 0;  // the last HTTP status received, 0 when no answer came
    std::string body;
    std::string tag;    // the request's tag, handed back unchanged
    bool ok = false;    // a 2xx answer arrived in full
    std::string error;  // why ok is false; empty when ok
};

// Asynchronous GET over http and https only (redirects included). Transfers run one at a time
// on a worker thread that the first request starts; each completion is posted to
// mainThreadQueue(), so it runs on the main thread when that queue is drained. A failure never
// throws: it arrives as a response with ok false and a readable error.
class HttpClient {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    static HttpClient& shared();
    ~HttpClient();

    void get(const std::string& url, const std::string& tag, Completion done);
    // Both apply to transfers started afterwards; defaults 10 s to connect, 30 s in all.
    void setTimeouts(long connectSeconds, long totalSeconds);
    // Larger bodies are cut off and fail with "body too large"; default 1 MiB.
    void setMaxBodyBytes(size_t maxBytes);
    // Aborts the running transfer, drops the queued ones (none of them completes) and joins the
    // worker. A later get starts a new worker.
    void shutdown();

    struct Limits {
        long connectSeconds = 10;
        long totalSeconds = 30;
        size_t maxBodyBytes = 1 << 20;
    };

  private:
    struct Request {
        std::string url;
        std::string tag;
        Completion done;
    };

    HttpClient() = default;
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    Limits limits_;
    std::atomic<bool> stopping_{false};  // also read by the transfer's progress callback
    std::thread worker_;
};

}  // namespace engine
