/*
 * Checks how answers from the host reach the game. An answer given on the main thread takes effect
 * at once, while one from another thread is queued until the next frame runs it. Store answers go
 * to the delegate for as long as it lives, and ads answers go to the shared handler.
 */
#include <gtest/gtest.h>

#include <thread>

#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/KeyValueStore.h"
#include "engine/TaskQueue.h"
#include "host/WrapperX.h"
#include "platform/AdsHandler.h"
#include "platform/HostAnswers.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using Heard = std::vector<std::string>;
using HostAnswersTest = PlatformFixture;

TEST_F(HostAnswersTest, AnAnswerFromAnotherThreadWaitsForTheNextFrame) {
    std::thread host([] {
        platform::successEnd("com.zentavo.kvrfishing.c01");
        platform::rateCallback();
    });
    // Joining before the checks makes sure both answers are already queued, so the zero balance
    // below shows that they wait and not that they are late.
    host.join();
    EXPECT_EQ(readKey(keys::coins), 0);
    EXPECT_FALSE(engine::mainThreadQueue().empty());
    frame();
    EXPECT_EQ(readKey(keys::coins), 500'000);
    EXPECT_EQ(readKey(keys::startupCount), -1);
}

TEST_F(HostAnswersTest, TheRatePromptStaysAwayAfterOneOrMoreRatings) {
    writeKey(keys::startupCount, 17);
    // The second pass starts from the stored -1 and must leave it as it is.
    for (int rating = 1; rating <= 2; ++rating) {
        platform::rateCallback();
        Utils::purgeUtils();
        engine::KeyValueStore::purgeShared();  // flushed: it survives a restart
        EXPECT_EQ(readKey(keys::startupCount), -1) << rating;
    }
}

TEST_F(HostAnswersTest, TheDelegateHearsTheStoreUntilItIsDestroyed) {
    platform::inappCallback(true);
    EXPECT_EQ(listener->heard, Heard{"inapp true"});
    destroyListener();
    platform::inappCallback(false);
    EXPECT_EQ(WrapperX::sharedWrapperX()->delegate.get(), nullptr);
}

TEST_F(HostAnswersTest, AdsAnswersReachTheInstalledHandler) {
    AdsHandler& ads = AdsHandler::getShared();
    // The shared handler outlives a test. Assigning a fresh one resets its state in place, so the
    // address compared below stays the same.
    ads = AdsHandler();
    EXPECT_EQ(&Ads::shared(), &ads);
    platform::interstitialMsg(1);
    platform::videoMsg(1);
    EXPECT_TRUE(ads.interstitialReady);
    EXPECT_TRUE(ads.videoReady);
    platform::closeInterstitialCallBack();
    EXPECT_FALSE(ads.interstitialReady);
    EXPECT_EQ(host.take(), std::vector<std::string>{"requestInterstitial"});
}

}  // namespace
