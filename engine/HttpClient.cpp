#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/TaskQueue.h"

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";

struct Transfer {
    std::string body;
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.bodyTooLarge = true;
        return 0;  // anything short of `bytes` makes curl abort the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(context)->stopping->load() ? 1 : 0;
}

void configure(CURL* curl, const std::string& url, const HttpClient::Limits& limits,
               Transfer& transfer, char* errorBuffer) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.totalSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals would reach the whole process; timeouts must work without them on a worker.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
}

HttpResponse perform(const std::string& url, const HttpClient::Limits& limits,
                     const std::atomic<bool>& stopping) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.maxBodyBytes = limits.maxBodyBytes;
    transfer.stopping = &stopping;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    configure(curl, url, limits, transfer, errorBuffer);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);

    if (transfer.bodyTooLarge) {
        response.error = "body too large";
    } else if (result != CURLE_OK) {
        response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    } else {
        // A complete answer keeps its body even when its status is an error.
        response.body = std::move(transfer.body);
        response.ok = response.status >= 200 && response.status <= 299;
        if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
    }
    return response;
}

}  // namespace

HttpClient& HttpClient::shared() {
    // The queue that completions go to is made first so that it outlives the client, whose
    // destructor still joins the worker at exit.
    mainThreadQueue();
    static HttpClient client;
    return client;
}

HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::get(const std::string& url, const std::string& tag, Completion done) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({url, tag, std::move(done)});
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::run, this);
    wake_.notify_one();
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
        queue_.clear();
    }
    wake_.notify_one();
    worker_.join();
    stopping_ = false;
}

void HttpClient::run() {
    for (;;) {
        Request request;
        Limits limits;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            limits = limits_;
        }
        HttpResponse response = perform(request.url, limits, stopping_);
        if (stopping_) return;
        response.tag = std::move(request.tag);
        if (!request.done) continue;
        mainThreadQueue().post(
            [done = std::move(request.done), response = std::move(response)] { done(response); });
    }
}

}  // namespace engine
