// The host's answers reaching the game through the native callbacks, on the main thread.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/TaskQueue.h"
#include "host/WrapperX.h"
#include "platform/AdsHandler.h"
#include "tests/jni/BridgeFixture.h"
#include "tests/support/StoredProgress.h"

namespace {

using Heard = std::vector<std::string>;

// Returns the shared handler by reference, so a case can set its fields directly and the callback
// then finds them.
AdsHandler& ads() {
    return AdsHandler::getShared();
}

// The table's lambdas are not members of the fixture; they reach it through a reference, so what
// they use must be public, now() included.
class HostCallbacksTest : public BridgeFixture {
  public:
    // Cut to whole seconds, as the stored time is an int. The table compares the two exactly, so
    // the game's clock must not move on between a callback and its check.
    int now() const { return static_cast<int>(Utils::sharedUtils()->lowresTime()); }
};

// One row of the table. prepare may be null and is tested before use; check is called without a
// test, so every row needs one. A null text is handed on as null, not as an empty string.
struct CallbackCase {
    const char* callback;
    const char16_t* text;
    int value;
    std::function<void(HostCallbacksTest&)> prepare;
    std::function<void(HostCallbacksTest&)> check;
};

// A store answer tells the screens by its notification and the host by its event.
std::function<void(HostCallbacksTest&)> announces(std::string notification, std::string event) {
    // Captures copies, because the returned function lives on in the table long after the two
    // parameters are gone.
    return [notification, event](HostCallbacksTest& t) {
        EXPECT_EQ(t.listener->heard, Heard{notification});
        // Exactly one host call is expected. For a completed c02 bought from an empty balance,
        // coins and value are both 1500000; a failure or cancel reports coins=0 and has no value
        // entry.
        EXPECT_EQ(t.hostCalls(), "sendFlurryMap " + event);
    };
}

// Every callback the host class declares, with what it must have done in the game.
const CallbackCase kCallbacks[] = {
    {"InappCallback", nullptr, 1, nullptr,
     [](HostCallbacksTest& t) { EXPECT_EQ(t.listener->heard, Heard{"inapp true"}); }},
    {"interstitialMsg", nullptr, 1, nullptr,
     [](HostCallbacksTest& t) {
         EXPECT_TRUE(ads().interstitialReady);
         EXPECT_EQ(readKey(keys::interstitialLastUpdate), t.now());
     }},
    {"videoMsg", nullptr, 3, [](HostCallbacksTest& t) { ads().loadListener = t.listener; },
     [](HostCallbacksTest& t) {
         // This row passes 3 rather than 1, and the video must still count as ready.
         EXPECT_TRUE(ads().videoReady);
         EXPECT_EQ(t.listener->heard, Heard{"loaded"});
     }},
    {"rewardedVideoCallBack", nullptr, 1,
     [](HostCallbacksTest& t) {
         // The callback comes here without a showRewardedVideo before it, so the row sets up by
         // hand the listener and the flag of a video that is playing.
         ads().showListener = t.listener;
         ads().videoPlaying = true;
     },
     [](HostCallbacksTest& t) {
         EXPECT_EQ(t.listener->heard, Heard{"rewarded"});
         // The reward also makes the game ask the host for the next video at once.
         EXPECT_EQ(t.hostCalls(), "requestOffers");
     }},
    {"closeInterstitialCallBack", nullptr, 0, nullptr,
     [](HostCallbacksTest& t) { EXPECT_EQ(t.hostCalls(), "requestInterstitial"); }},
    {"rateCallback", nullptr, 0, nullptr,
     [](HostCallbacksTest&) { EXPECT_EQ(readKey(keys::startupCount), -1); }},
    {"onProductRequestSuccessEnd", u"com.zentavo.kvrfishing.c03", 5, nullptr,
     [](HostCallbacksTest&) {
         // An ASSERT, since the next line indexes the list and must not run on an empty one.
         ASSERT_EQ(Utils::sharedUtils()->products.size(), 1u);
         const Utils::Product& p = Utils::sharedUtils()->products[0];
         EXPECT_EQ(p.productId, "com.zentavo.kvrfishing.c03");
         EXPECT_EQ(p.priceText, "1 €");
         // The row's number 5 travels through the host and comes back as the price value.
         EXPECT_EQ(p.priceValue, 5.0f);
     }},
    {"onProductRequestFailedEnd", nullptr, 0, nullptr,
     [](HostCallbacksTest& t) {
         EXPECT_TRUE(Utils::sharedUtils()->products.empty());
         EXPECT_EQ(t.log.countContaining("iap product request failed"), 1u);
     }},
    {"onSuccessEnd", u"com.zentavo.kvrfishing.c02", 0, nullptr,
     announces("notif_iap_completed com.zentavo.kvrfishing.c02",
               "CrystalsBuyCompleted java.util.HashMap {coins=1500000, "
               "inapp=com.zentavo.kvrfishing.c02, value=1500000}")},
    {"onFailureEnd", u"com.zentavo.kvrfishing.c01", 0, nullptr,
     announces("notif_iap_failed com.zentavo.kvrfishing.c01",
               "CrystalsBuyFailed java.util.HashMap {coins=0, inapp=com.zentavo.kvrfishing.c01}")},
    {"onCanceledEnd", u"com.zentavo.kvrfishing.c01b", 0, nullptr,
     announces("notif_iap_canceled com.zentavo.kvrfishing.c01b",
               "CrystalsBuyCanceled java.util.HashMap {coins=0, "
               "inapp=com.zentavo.kvrfishing.c01b}")},
};

// gtest finds this by its name and uses it for the row inside the tuple parameter, so a failure
// names the callback instead of dumping bytes.
void PrintTo(const CallbackCase& c, std::ostream* out) {
    *out << c.callback;
}

// Comparing the sets for equality works both ways: a native method without a row fails, and so
// does a row whose method the host class no longer declares.
TEST_F(HostCallbacksTest, EveryNativeOfTheHostClassHasACase) {
    std::set<std::string> declared, covered;
    // The method's name is the part before the first space; the rest of the entry is dropped.
    for (const std::string& method : jvm.nativeMethods())
        declared.insert(method.substr(0, method.find(' ')));
    for (const CallbackCase& c : kCallbacks) covered.insert(c.callback);
    EXPECT_EQ(declared, covered);
}

// Called by the host on the main thread, a callback acts at once; called from a thread of the
// host's own, it waits for the next frame.
class EveryCallback : public HostCallbacksTest,
                      public ::testing::WithParamInterface<std::tuple<CallbackCase, bool>> {};

// Runs each row by both routes with one and the same check. Only the moment differs at which the
// callback takes effect, so the outcome may not depend on the thread.
TEST_P(EveryCallback, ReachesTheGameOnTheMainThread) {
    const auto& [c, fromOtherThread] = GetParam();
    // Calling an empty std::function would throw, and rows without preparation hold one.
    if (c.prepare) c.prepare(*this);
    jvm.callback(c.callback, c.text, c.value, fromOtherThread);
    // From the main thread nothing may be left in the queue; from another thread the work must
    // still be waiting there.
    EXPECT_EQ(engine::mainThreadQueue().empty(), !fromOtherThread);
    if (fromOtherThread) {
        EXPECT_TRUE(listener->heard.empty());
        // Runs the waiting work; without this frame the check below would see an untouched game.
        frame();
    }
    c.check(*this);
}

// Combine pairs each of the 11 rows with false and true, which gives 22 tests.
INSTANTIATE_TEST_SUITE_P(HostCallbacks, EveryCallback,
                         ::testing::Combine(::testing::ValuesIn(kCallbacks), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<EveryCallback::ParamType>& info) {
                             // Test names must be unique and alphanumeric, hence the suffix for
                             // the thread, as in rateCallbackFromAnotherThread.
                             return std::string(std::get<0>(info.param).callback) +
                                    (std::get<1>(info.param) ? "FromAnotherThread"
                                                             : "OnTheMainThread");
                         });

// The host's strings arrive as the game's text: a null string as empty text, a lone surrogate
// as the replacement character, a long string whole.
TEST_F(HostCallbacksTest, HostStringsArriveAsText) {
    // 1 << 20 is 1,048,576 characters, all ASCII, so the UTF-8 text the game hears has as many
    // bytes.
    const std::u16string huge(1 << 20, u'x');
    jvm.callback("onFailureEnd", nullptr, 0, false);
    // The high surrogate is followed by x and the low one has nothing before it to pair with, so
    // each becomes one U+FFFD and the x between them survives.
    jvm.callback("onFailureEnd", u"\xD83Dx\xDC1F", 0, false);
    jvm.callback("onFailureEnd", u"Рыба 🐟", 0, false);
    jvm.callback("onFailureEnd", huge.c_str(), 0, false);
    ASSERT_EQ(listener->heard.size(), 4u);
    // The space that separates name and product stays even when the product is empty.
    EXPECT_EQ(listener->heard[0], "notif_iap_failed ");
    EXPECT_EQ(listener->heard[1], "notif_iap_failed \uFFFDx\uFFFD");
    EXPECT_EQ(listener->heard[2], "notif_iap_failed Рыба 🐟");
    EXPECT_EQ(listener->heard[3], "notif_iap_failed " + std::string(1 << 20, 'x'));
    hostCalls();
}

// A whole purchase as the host plays it: the store reports its products at start-up, with
// prices in the player's currency, and answers the purchase through the callbacks.
TEST_F(HostCallbacksTest, PurchaseRoundTrip) {
    // The host now answers inside each call, so the results can be checked right after it without
    // running a frame.
    jvm.call("answer", u"same thread");
    Utils* utils = Utils::sharedUtils();
    WrapperX::sharedWrapperX()->initPurchase();
    ASSERT_EQ(utils->products.size(), 2u);
    EXPECT_EQ(utils->iapPrice("com.zentavo.kvrfishing.c01"), "0,99\u00a0€");
    EXPECT_EQ(utils->iapPrice("com.zentavo.kvrfishing.c02"), "₽\u00a0249");
    // The three texts cover Cyrillic, Arabic and a character that UTF-16 stores as a surrogate
    // pair, and show that the fields are not swapped.
    EXPECT_EQ(utils->products[1].info1, "Мешок");
    EXPECT_EQ(utils->products[1].info2, "مال");
    EXPECT_EQ(utils->products[1].info3, "🐟");
    EXPECT_FALSE(utils->iapStart("com.zentavo.kvrfishing.c03")) << "not reported by the store";
    // Only the start-up call is listed: the refused iapStart above never reached the host.
    EXPECT_EQ(hostCalls(), "initPurchase");

    storeProgress(keys::coins, 250);
    // The answer arrives before iapStart returns, so the balance is already 250 + 1,500,000 =
    // 1,500,250 on the next line.
    ASSERT_TRUE(utils->iapStart("com.zentavo.kvrfishing.c02"));
    EXPECT_EQ(readKey(keys::coins), 1'500'250);
    EXPECT_EQ(readKey(keys::numPurchases), 1);
    EXPECT_EQ(hostCalls(),
              "startPurchase com.zentavo.kvrfishing.c02\n"
              "sendFlurryMap CrystalsBuyCompleted java.util.HashMap {coins=1500250, "
              "inapp=com.zentavo.kvrfishing.c02, value=1500000}");

    // From here on the host cancels what it is asked to buy, so the balance must stay as it was.
    jvm.call("purchaseEnds", u"cancel");
    ASSERT_TRUE(utils->iapStart("com.zentavo.kvrfishing.c01"));
    EXPECT_EQ(readKey(keys::coins), 1'500'250);
    EXPECT_EQ(listener->heard, (Heard{"notif_iap_completed com.zentavo.kvrfishing.c02",
                                      "notif_iap_canceled com.zentavo.kvrfishing.c01"}));
    hostCalls();
    // With answers arriving inside iapStart, the purchase has to be marked as in flight before the
    // host is asked; otherwise its own answer would be logged as unexpected.
    EXPECT_EQ(log.countContaining("no purchase in flight"), 0u);
}

// Ads as the host plays them, answering on threads of its own: nothing reaches the game before
// the next frame, and then everything does, in order.
TEST_F(HostCallbacksTest, AdsRoundTripFromTheHostsThreads) {
    jvm.call("answer", u"other thread");
    ads().cacheRewardedVideo(listener);
    EXPECT_TRUE(listener->heard.empty());
    frame();
    EXPECT_EQ(listener->heard, Heard{"loaded"});
    ASSERT_TRUE(ads().showRewardedVideo(listener));
    frame();
    EXPECT_EQ(listener->heard, (Heard{"loaded", "rewarded"}));
    // The reward in the frame before requested a new video, and that answer needs one more frame
    // to arrive.
    frame();
    EXPECT_EQ(listener->heard, (Heard{"loaded", "rewarded", "loaded"}));

    ads().cacheInterstitial();
    frame();
    ASSERT_TRUE(ads().showInterstitial());
    frame();
    // One frame delivers the closing, which requests a replacement; the second delivers the
    // replacement's answer.
    frame();
    EXPECT_TRUE(ads().interstitialReady) << "the replacement has loaded";
    EXPECT_EQ(hostCalls(),
              "requestOffers\nshowOffers\nrequestOffers\n"
              "requestInterstitial\nshowInterstitial\nrequestInterstitial");
}

}  // namespace
