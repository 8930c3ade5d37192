/*
 * Puts the recording host behind the shared bridge for the length of each test and turns an event
 * with its parameters into one text.
 */
#include "tests/platform/PlatformFixture.h"

#include "host/WrapperX.h"

void RecordingHost::sendFlurryMap(const std::string& event, const Params& params) {
    std::string call = "sendFlurryMap " + event;
    for (const auto& [key, value] : params) call += " " + key + "=" + value;
    calls.push_back(call);
}

void PlatformFixture::SetUp() {
    LaunchedGame::SetUp();
    WrapperX::sharedWrapperX()->setHost(&host);
}

void PlatformFixture::TearDown() {
    // The host dies with the fixture while the bridge is shared, so the pointer is cleared first.
    WrapperX::sharedWrapperX()->setHost(nullptr);
    LaunchedGame::TearDown();
}
