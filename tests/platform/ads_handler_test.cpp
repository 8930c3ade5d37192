/*
 * Drives an ads handler with the answers a host would give and checks the calls it makes back, its
 * ready flags and what the listener hears. Whether an ad may be shown depends on a ready flag
 * together with a persisted load time, so the tests age an ad either by writing an older time or
 * by advancing the shared clock. A show that is refused requests a new ad, and a video's watcher
 * also becomes the listener of the next load.
 */
#include <gtest/gtest.h>

#include "data/PersistedKeys.h"
#include "engine/Clock.h"
#include "platform/AdsHandler.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using Calls = std::vector<std::string>;
using Heard = std::vector<std::string>;

class AdsHandlerTest : public PlatformFixture {
  protected:
    // An ad the host reported loaded this many seconds ago; -1: never.
    void loadedAgo(const IntKey& key, int seconds) {
        // The key holds the moment of the load, so an age of 301 is stored as now() - 301. Zero
        // stands for no load at all and does not count as expired.
        writeKey(key, seconds < 0 ? 0 : now() - seconds);
    }
    // A video loaded and on screen, with the listener watching it.
    void playVideo() {
        // The load must come first, because a video that is not ready is refused. The calls and
        // texts it causes are then dropped, so a test sees only what follows the show.
        ads.rewardedVideoMsg(1);
        ASSERT_TRUE(ads.showRewardedVideo(listener));
        host.take();
        listener->heard.clear();
    }

    AdsHandler ads;
};

TEST_F(AdsHandlerTest, AnAdIsFreshForThreeHundredSeconds) {
    // The limit is inclusive: 300 seconds is still fresh, 301 is not. Only an ad that is both
    // ready and stale raises showWhenLoaded; one that was not ready leaves it down at the same
    // age.
    struct Case {
        int loadedAgo;  // -1: never loaded
        bool ready;
        bool available;
        bool showWhenLoaded;
    } cases[] = {
        {0, true, true, false},      {300, true, true, false}, {301, true, false, true},
        {301, false, false, false},  {-1, true, true, false},  {-1, false, false, false},
        {100000, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loaded " << c.loadedAgo << " s ago, ready " << c.ready);
        // A new handler for each row, since showWhenLoaded raised by the row {301, true} would
        // otherwise carry over into {301, false}, which expects it down.
        AdsHandler handler;
        handler.interstitialReady = c.ready;
        handler.videoReady = c.ready;
        loadedAgo(keys::interstitialLastUpdate, c.loadedAgo);
        loadedAgo(keys::rewardedVideoLastUpdate, c.loadedAgo);
        EXPECT_EQ(handler.isInterstitialAvailable(), c.available);
        // The availability check itself raises this flag, so it has to be read after that call.
        EXPECT_EQ(handler.showWhenLoaded, c.showWhenLoaded);
        EXPECT_EQ(handler.isRewardedVideoAvailable(), c.available);
    }
    EXPECT_EQ(log.countContaining("aaa interstitial not available expired 301"), 2u);
    EXPECT_EQ(log.countContaining("aaa rewarded video available"), 3u);
}

TEST_F(AdsHandlerTest, PayingPlayersSeeNoInterstitialsButStillVideos) {
    writeKey(keys::numPurchases, 1);
    ads.cacheInterstitial();
    ads.interstitialMsg(1);
    EXPECT_FALSE(ads.showInterstitial());
    ads.closeInterstitialCallBack();
    ads.cacheRewardedVideo(listener);
    ads.rewardedVideoMsg(1);
    EXPECT_TRUE(ads.showRewardedVideo(listener));
    // None of the interstitial calls above reached the host. requestOffers is the request for a
    // video and showOffers plays it.
    EXPECT_EQ(host.take(), (Calls{"requestOffers", "showOffers"}));
}

TEST_F(AdsHandlerTest, InterstitialCycleRequestsAgainAfterTheClose) {
    EXPECT_FALSE(ads.showInterstitial()) << "nothing loaded yet";
    ads.interstitialMsg(1);
    EXPECT_EQ(readKey(keys::interstitialLastUpdate), now());
    EXPECT_TRUE(ads.showInterstitial());
    EXPECT_TRUE(ads.interstitialReady) << "ready until the host reports the close";
    ads.closeInterstitialCallBack();
    EXPECT_FALSE(ads.interstitialReady);
    ads.interstitialMsg(2);
    EXPECT_FALSE(ads.interstitialReady) << "a failed load";
    // The first request comes from the refused show, the second from the close. The failed load
    // asks for nothing.
    EXPECT_EQ(host.take(),
              (Calls{"requestInterstitial", "showInterstitial", "requestInterstitial"}));
}

TEST_F(AdsHandlerTest, AStaleInterstitialIsReplacedAndShownOnArrival) {
    ads.interstitialMsg(1);
    engine::Clock::shared().advance(301);
    EXPECT_FALSE(ads.showInterstitial());
    EXPECT_TRUE(ads.showWhenLoaded);
    ads.interstitialMsg(1);
    EXPECT_FALSE(ads.showWhenLoaded);
    // The load before this one used up the flag, so this ad is only kept: the list below holds a
    // single show.
    ads.interstitialMsg(1);
    EXPECT_EQ(host.take(), (Calls{"requestInterstitial", "showInterstitial"}));
}

TEST_F(AdsHandlerTest, VideoLoadAnswersTellTheLoadListener) {
    // Codes 1 and 2 both count as a loaded video, unlike interstitials, where 2 is a failed load.
    struct Case {
        int code;
        bool ready;
        const char* heard;
    } cases[] = {{0, false, "not loaded"}, {1, true, "loaded"}, {2, true, "loaded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Back to zero, so that the row with the failed load can prove that it stores no time.
        writeKey(keys::rewardedVideoLastUpdate, 0);
        ads.cacheRewardedVideo(listener);
        ads.rewardedVideoMsg(c.code);
        EXPECT_EQ(ads.videoReady, c.ready);
        EXPECT_EQ(readKey(keys::rewardedVideoLastUpdate), c.ready ? now() : 0);
        EXPECT_EQ(listener->heard, Heard{c.heard});
        ads.videoReady = false;
        listener->heard.clear();
    }
}

TEST_F(AdsHandlerTest, VideoResultTellsTheWatcherAndLoadsTheNextForIt) {
    // Code 2 tells the watcher nothing, yet like the others it requests the next video and keeps
    // the watcher as its load listener.
    struct Case {
        int code;
        Heard heard;
    } cases[] = {{0, {"not rewarded"}}, {1, {"rewarded"}}, {2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        playVideo();
        EXPECT_FALSE(ads.isRewardedVideoAvailable()) << "shown, so no longer ready";
        ads.rewardedVideoCallBack(c.code);
        EXPECT_EQ(listener->heard, c.heard);
        EXPECT_EQ(host.take(), Calls{"requestOffers"});
        EXPECT_EQ(ads.loadListener.get(), listener) << "the watcher hears the next load";
    }
}

TEST_F(AdsHandlerTest, AVideoResultIsPaidOnce) {
    playVideo();
    ads.rewardedVideoCallBack(1);
    // The first answer ended the playing video, so this one is only logged: no second reward and
    // no second request.
    ads.rewardedVideoCallBack(1);
    EXPECT_EQ(listener->heard, Heard{"rewarded"});
    EXPECT_EQ(host.take(), Calls{"requestOffers"});
    EXPECT_EQ(log.countContaining("no video playing: ignored"), 1u);
}

TEST_F(AdsHandlerTest, AVideoNotReadyIsNotShownButLoaded) {
    EXPECT_FALSE(ads.showRewardedVideo(listener));
    EXPECT_EQ(host.take(), Calls{"requestOffers"});
    ads.rewardedVideoMsg(1);
    engine::Clock::shared().advance(301);
    EXPECT_FALSE(ads.showRewardedVideo(listener)) << "stale";
    // Heard because the refused show made the watcher the load listener. The stale refusal adds no
    // text.
    EXPECT_EQ(listener->heard, Heard{"loaded"});
}

// The fishing screen is rebuilt while its video plays: the answers that come after find nobody,
// and the next video is still loaded.
TEST_F(AdsHandlerTest, AListenerDestroyedWhileItsVideoPlaysIsForgotten) {
    // Makes the listener wait for loads as well as for the result, so both references have to be
    // empty once it is destroyed.
    ads.cacheRewardedVideo(listener);
    playVideo();
    destroyListener();
    ads.rewardedVideoCallBack(1);
    ads.rewardedVideoMsg(1);
    EXPECT_EQ(ads.loadListener.get(), nullptr);
    EXPECT_EQ(ads.showListener.get(), nullptr);
    EXPECT_EQ(host.take(), Calls{"requestOffers"});
    EXPECT_TRUE(ads.videoReady);
}

}  // namespace
