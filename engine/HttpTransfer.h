#pragma once
#include <chrono>
#include <cstddef>
#include <string>

#include <curl/curl.h>

#include "engine/HttpClient.h"

namespace engine {

// One GET on a curl easy handle, for the client's worker to run in its multi handle.
class HttpTransfer {
  public:
    using Clock = std::chrono::steady_clock;

    // Sets the transfer up with the time left of its limits (counted from when it was asked
    // for); null when the handle cannot be made.
    static HttpTransfer* start(const std::string& url, const HttpClient::Limits& limits,
                               Clock::duration connectLeft, Clock::duration totalLeft);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* handle() const { return curl_; }
    // The response once curl reports the transfer done with `result` (a CURLcode).
    HttpResponse finish(int result);

  private:
    HttpTransfer() = default;
    static size_t onBody(char* data, size_t size, size_t count, void* context);

    CURL* curl_ = nullptr;
    std::string body_;
    size_t maxBodyBytes_ = 0;
    bool bodyTooLarge_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
