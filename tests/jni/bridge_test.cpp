// The game's requests reaching the host class through JNI.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "data/Utils.h"
#include "host/WrapperX.h"
#include "platform/android/HostMethod.h"
#include "tests/jni/BridgeFixture.h"

namespace {

WrapperX& bridge() {
    return *WrapperX::sharedWrapperX();
}

using HostBridgeTest = BridgeFixture;

// Each operation is repeated well past the VM's 16 local references of a call's frame: a
// reference left behind each time makes -Xcheck:jni complain.
TEST_F(HostBridgeTest, EveryOperationCallsItsHostMethodWithItsTexts) {
    constexpr int kRepeats = 40;
    struct Case {
        std::function<void()> operation;
        std::string call;
    } cases[] = {
        {[] { bridge().initPurchase(); }, "initPurchase"},
        {[] { bridge().startPurchase("com.zentavo.kvrfishing.c01"); },
         "startPurchase com.zentavo.kvrfishing.c01"},
        {[] { bridge().requestInterstitial(); }, "requestInterstitial"},
        {[] { bridge().showInterstitial(); }, "showInterstitial"},
        {[] { bridge().requestOffers(); }, "requestOffers"},
        {[] { bridge().showOffers(); }, "showOffers"},
        {[] { bridge().openUrl("https://legal.example.com/terms?lang=ru&q=Привет"); },
         "openUrl https://legal.example.com/terms?lang=ru&q=Привет"},
        {[] { bridge().gotoInvite(); }, "invite"},
        {[] { bridge().registerForPushNotifications(); }, "consentGDPR"},
        {[] { bridge().checkRate("قيّم اللعبة", "Bewerte uns 🐟", "日本語", "", "market://x"); },
         "checkRate قيّم اللعبة|Bewerte uns 🐟|日本語||market://x"},
        // A byte that is no UTF-8 reaches the host as the replacement character.
        {[] {
             // The literal is split because `b` is a hex digit and would extend the escape \xff.
             // The lone FF becomes one replacement character, and so does the unfinished sequence
             // E2 82 as a whole, not one per byte.
             bridge().openUrl(
                 "a\xff"
                 "b\xe2\x82");
         },
         "openUrl a\uFFFDb\uFFFD"},
        {[] {
             // The pairs come back in key order, `inapp` before `value`, although the call lists
             // them the other way round.
             Utils::sharedUtils()->sendFlurry(
                 "CrystalsBuy",
                 {{"coins", "0"}, {"value", "500000"}, {"inapp", "com.zentavo.kvrfishing.c01"}});
         },
         "sendFlurryMap CrystalsBuy java.util.HashMap "
         "{coins=0, inapp=com.zentavo.kvrfishing.c01, value=500000}"},
        {[] {
             Utils::sharedUtils()->sendFlurry("ZupUrl", {{"value", "https://ü.example/🎣"}});
         },
         "sendFlurryMap ZupUrl java.util.HashMap {value=https://ü.example/🎣}"},
        {[] { Utils::sharedUtils()->sendFlurry("QuitEnter", {}); },
         "sendFlurryMap QuitEnter java.util.HashMap {}"},
    };
    for (const Case& c : cases) {
        std::string expected;
        for (int i = 0; i < kRepeats; ++i) {
            c.operation();
            // Joins the calls with newlines but adds none at the end: two repeats of `invite` give
            // "invite\ninvite".
            expected += (i ? "\n" : "") + c.call;
        }
        // Reading the record also empties it, so each case is compared with its own calls only.
        EXPECT_EQ(hostCalls(), expected);
        EXPECT_EQ(jvm.takeOutput(), "") << c.call;
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{});
}

TEST_F(HostBridgeTest, ANativeThreadIsAttachedForItsCallAndDetachedWhenItEnds) {
    std::thread worker([] { bridge().openUrl("from a worker"); });
    // Once join returns, the worker's thread-exit work is done, so its call is on record and a
    // thread still alive under the name below would mean it stayed attached.
    worker.join();
    EXPECT_EQ(hostCalls(), "openUrl from a worker");
    EXPECT_FALSE(jvm.threadAlive("fishing native"));
}

TEST_F(HostBridgeTest, AMethodTheHostLacksIsASilentNoOp) {
    // JNI looks a method up by name and full descriptor together, so `startPurchase` with an int
    // misses just as an unknown name does. A failed lookup leaves NoSuchMethodError pending, which
    // has to be cleared before the next JNI call.
    const std::pair<const char*, const char*> missing[] = {
        {"startPurchase", "(I)V"},
        {"noSuchMethod", "()V"},
        {"sendFlurryMap", "(Ljava/lang/String;Ljava/util/Map;)V"},
    };
    for (const auto& [name, signature] : missing) {
        EXPECT_FALSE(jni::HostMethod::find(env, name, signature)) << name << signature;
        jni::callHost(name, signature);
        EXPECT_FALSE(env->ExceptionCheck()) << name << signature;
    }
    EXPECT_EQ(hostCalls(), "");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(HostBridgeTest, AnExceptionOfTheHostIsLoggedAndCleared) {
    jvm.call("throwIn", u"startPurchase");
    bridge().startPurchase("com.zentavo.kvrfishing.c02");
    EXPECT_EQ(log.countContaining("host bridge: startPurchase threw"), 1u);
    // This call must still get through while `startPurchase` is set to throw, which shows that the
    // earlier exception is no longer pending.
    Utils::sharedUtils()->sendFlurry("CrystalsBack", {{"coins", "12"}});
    jvm.call("throwIn", u"");
    bridge().startPurchase("com.zentavo.kvrfishing.c03");
    // The c02 purchase is absent: the throwing call left no line in the record.
    EXPECT_EQ(hostCalls(),
              "sendFlurryMap CrystalsBack java.util.HashMap {coins=12}\n"
              "startPurchase com.zentavo.kvrfishing.c03");
}

}  // namespace
