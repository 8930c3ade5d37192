#include <cstddef>
#include <cstdint>

#include "engine/Log.h"
#include "fuzz/PromotionFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Bad input is meant to log; millions of lines would only slow the search.
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::promotionDownload(fuzz::asText(data, size));
    return 0;
}
