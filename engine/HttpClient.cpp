#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/HttpTransfer.h"
#include "engine/TaskQueue.h"

namespace engine {

// A request together with its transfer, so the callback and tag are at hand when curl reports the
// handle done. The type is complete only in this file, which is why the constructor and destructor
// are defined here too.
struct HttpClient::Running {
    std::unique_ptr<HttpTransfer> transfer;
    Request request;
};

namespace {

// The longest the worker sleeps with nothing to wake it: it then looks at the waiting
// requests' limits again.
constexpr long kIdlePollMs = 1000;

CURLM* multiOf(void* handle) {
    return static_cast<CURLM*>(handle);
}

}  // namespace

HttpClient& HttpClient::shared() {
    // What is made first is torn down last at exit. The queue that completions go to outlives
    // the client, whose destructor still joins the worker; so does curl's TLS library, whose
    // own exit handler would otherwise free its state under a handshake still running.
    mainThreadQueue();
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    static HttpClient client(curlReady);
    return client;
}

HttpClient::HttpClient(bool curlReady) : curlReady_(curlReady) {}

HttpClient::~HttpClient() {
    shutdown();
    // What curl and its TLS library keep for the process (a failed handshake leaves its
    // certificates and errors there) goes with its last user.
    if (curlReady_) curl_global_cleanup();
}

void HttpClient::get(const std::string& url, const std::string& tag, Completion done) {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back({url, tag, std::move(done), limits_, Clock::now()});
    if (worker_.joinable()) {
        curl_multi_wakeup(multiOf(multi_));
        return;
    }
    multi_ = curl_multi_init();
    worker_ = std::thread(&HttpClient::run, this);
}

void HttpClient::setTimeouts(long connectSeconds, long totalSeconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    limits_.connectSeconds = connectSeconds;
    limits_.totalSeconds = totalSeconds;
}

void HttpClient::setMaxBodyBytes(size_t maxBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    limits_.maxBodyBytes = maxBytes;
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!worker_.joinable()) return;
        stopping_ = true;
        waiting_.clear();
    }
    // Without the wakeup the worker could sleep out its poll before it sees stopping_. The join
    // happens outside the lock because the worker takes mutex_ in its loop and would otherwise
    // never get to the end.
    if (multi_) curl_multi_wakeup(multiOf(multi_));
    worker_.join();
    curl_multi_cleanup(multiOf(multi_));
    multi_ = nullptr;
    // Cleared only after the join, so the old worker cannot miss it and a later get finds a client
    // ready to start again.
    stopping_ = false;
}

void HttpClient::run() {
    if (!multi_) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (Request& request : waiting_) complete(request, {0, "", "", false, "no transfers"});
        waiting_.clear();
        return;
    }
    while (!stopping_) {
        std::vector<Request> expired;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            startWaiting(expired);
        }
        // The tag is left empty in these responses because complete fills it in from the request.
        for (Request& request : expired) {
            complete(request, {0, "", "", false, "timed out waiting for a free transfer"});
        }
        int active = 0;
        curl_multi_perform(multiOf(multi_), &active);
        // A finished transfer frees room for a waiting one at once.
        if (finishDone()) continue;
        // Returns early on network activity or a wakeup from get or shutdown, so the time given is
        // only an upper bound.
        curl_multi_poll(multiOf(multi_), nullptr, 0, pollMilliseconds(), nullptr);
    }
    // Each handle must leave the multi handle before its transfer is destroyed, since that
    // destructor cleans the handle up.
    for (Running& running : running_) {
        curl_multi_remove_handle(multiOf(multi_), running.transfer->handle());
    }
    running_.clear();
}

// Starts what fits beside the running transfers, each with what is left of its total limit
// (counted from when it was asked for) and its whole connect limit, within that: no connection
// is tried while a request waits for a free transfer. Hands back the requests whose total
// limit ran out while they waited.
void HttpClient::startWaiting(std::vector<Request>& expired) {
    const auto now = Clock::now();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const auto totalLeft = std::chrono::seconds(it->limits.totalSeconds) - (now - it->askedAt);
        const auto connectLeft =
            std::min<Clock::duration>(std::chrono::seconds(it->limits.connectSeconds), totalLeft);
        if (totalLeft <= Clock::duration::zero()) {
            expired.push_back(std::move(*it));
            it = waiting_.erase(it);
            continue;
        }
        if (running_.size() >= kMaxParallel) {
            ++it;
            continue;
        }
        HttpTransfer* transfer = HttpTransfer::start(it->url, it->limits, connectLeft, totalLeft);
        if (transfer) {
            curl_multi_add_handle(multiOf(multi_), transfer->handle());
            running_.push_back({std::unique_ptr<HttpTransfer>(transfer), std::move(*it)});
        } else {
            complete(*it, {0, "", "", false, "cannot start a transfer"});
        }
        it = waiting_.erase(it);
    }
}

bool HttpClient::finishDone() {
    bool finished = false;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* handle = message->easy_handle;
        // The result is copied first because curl invalidates the message once the handle is
        // removed.
        const CURLcode result = message->data.result;
        auto done = std::find_if(running_.begin(), running_.end(),
                                 [&](const Running& r) { return r.transfer->handle() == handle; });
        if (done == running_.end()) continue;
        curl_multi_remove_handle(multiOf(multi_), handle);
        // The response and the request are taken out before the erase, which destroys the transfer
        // and its body.
        HttpResponse response = done->transfer->finish(result);
        Request request = std::move(done->request);
        running_.erase(done);
        complete(request, std::move(response));
        finished = true;
    }
    return finished;
}

// Until the first waiting request's limit runs out, or the idle wait.
long HttpClient::pollMilliseconds() {
    std::lock_guard<std::mutex> lock(mutex_);
    long wait = kIdlePollMs;
    const auto now = Clock::now();
    for (const Request& request : waiting_) {
        const auto end = request.askedAt + std::chrono::seconds(request.limits.totalSeconds);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        wait = std::clamp<long>(static_cast<long>(left.count()) + 1, 0, wait);
    }
    return wait;
}

void HttpClient::complete(Request& request, HttpResponse response) const {
    // During a shutdown nothing more is posted, and a request without a callback needs no answer.
    // Past this point the request's tag and callback are moved out, so it must not be completed
    // twice.
    if (stopping_ || !request.done) return;
    response.tag = std::move(request.tag);
    mainThreadQueue().post(
        [done = std::move(request.done), response = std::move(response)] { done(response); });
}

}  // namespace engine
