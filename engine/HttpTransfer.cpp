#include "engine/HttpTransfer.h"

#include <algorithm>

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";

// curl reads 0 as "no limit": a limit that is all but spent stays a limit.
long milliseconds(HttpTransfer::Clock::duration left) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    return std::max<long>(1, static_cast<long>(ms));
}

}  // namespace

HttpTransfer* HttpTransfer::start(const std::string& url, const HttpClient::Limits& limits,
                                  Clock::duration connectLeft, Clock::duration totalLeft) {
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    auto* transfer = new HttpTransfer();
    transfer->curl_ = curl;
    transfer->maxBodyBytes_ = limits.maxBodyBytes;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(connectLeft));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds(totalLeft));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals would reach the whole process; timeouts must work without them on a worker.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer->errorBuffer_);
    return transfer;
}

HttpTransfer::~HttpTransfer() {
    curl_easy_cleanup(curl_);
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<HttpTransfer*>(context);
    const size_t bytes = size * count;
    if (transfer.body_.size() + bytes > transfer.maxBodyBytes_) {
        transfer.bodyTooLarge_ = true;
        return 0;  // anything short of `bytes` makes curl abort the transfer
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

HttpResponse HttpTransfer::finish(int result) {
    HttpResponse response;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &response.status);
    const auto code = static_cast<CURLcode>(result);
    if (bodyTooLarge_) {
        response.error = "body too large";
    } else if (code != CURLE_OK) {
        response.error = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
    } else {
        // A complete answer keeps its body even when its status is an error.
        response.body = std::move(body_);
        response.ok = response.status >= 200 && response.status <= 299;
        if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
    }
    return response;
}

}  // namespace engine
