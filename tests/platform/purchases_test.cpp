// Purchases against the real store file: what each answer of the host's store leaves behind.
#include <gtest/gtest.h>

#include <limits>

#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/KeyValueStore.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/StoredProgress.h"

namespace {

using Calls = std::vector<std::string>;

// The pack most tests buy; it is worth 1,000,000 coins.
constexpr const char* kPack = "com.zentavo.kvrfishing.c01b";

// The three store values a purchase writes.
struct Stored {
    int coins, last, count;
    bool operator==(const Stored&) const = default;
};

// Lets gtest print the three values by name when a comparison fails.
void PrintTo(const Stored& s, std::ostream* out) {
    *out << "coins " << s.coins << ", last " << s.last << ", count " << s.count;
}

// The tests play the host's store by calling the answer methods of Utils directly, then look at
// the listener, the recorded host calls and the stored values.
class PurchasesTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        utils = Utils::sharedUtils();
    }
    void report(const std::string& id, const std::string& price = "1,99 €") {
        // Only the price text varies; the number stays 1.99 whatever the text says, and it is the
        // text that iapPrice shows.
        utils->onProductRequestSuccessEnd(id, "a", "b", "c", price, 1.99f);
    }
    // The store as the next launch finds it.
    static void restart() {
        // Both go, so neither balance nor rows survive in memory. The utils member is not renewed
        // here and must not be used afterwards; stored() is static and reads through the keys.
        Utils::purgeUtils();
        engine::KeyValueStore::purgeShared();
    }
    static Stored stored() {
        return {readKey(keys::coins), readKey(keys::lastPurchaseAmount),
                readKey(keys::numPurchases)};
    }

    Utils* utils = nullptr;
};

TEST_F(PurchasesTest, NothingStartsBeforeTheStoreReportsTheProduct) {
    EXPECT_FALSE(utils->iapStart(kPack));
    // Before any report there is still a price to show, a built-in one.
    EXPECT_EQ(utils->iapPrice(kPack), "€ 0.99");
    report(kPack, "2,49 €");
    report(kPack, "9,99 €");
    EXPECT_EQ(utils->products.size(), 2u) << "a product reported twice is kept twice";
    EXPECT_EQ(utils->iapPrice(kPack), "2,49 €") << "the first report counts";
    EXPECT_TRUE(utils->iapStart(kPack));
    // Two reports of the product still lead to a single request.
    EXPECT_EQ(host.take(), Calls{std::string("startPurchase ") + kPack});
}

TEST_F(PurchasesTest, ACompletedPurchaseIsCreditedStoredAndAnnounced) {
    storeProgress(keys::coins, 250);
    report(kPack);
    utils->iapStart(kPack);
    // Discards the startPurchase entry, so the comparison below sees only what the answer caused.
    host.take();
    utils->onSuccessEnd(kPack);
    EXPECT_EQ(utils->coins, 1'000'250) << "the balance every screen shows";
    EXPECT_EQ(listener->heard, Calls{std::string("notif_iap_completed ") + kPack});
    // coins is the new balance, 250 + 1,000,000, while value is the pack alone.
    EXPECT_EQ(host.take(), Calls{std::string("sendFlurryMap CrystalsBuyCompleted coins=1000250 "
                                             "inapp=") +
                                 kPack + " value=1000000"});
    restart();
    // Read after the restart, so all three values must have reached the file.
    EXPECT_EQ(stored(), (Stored{1'000'250, 1'000'000, 1}));
    EXPECT_EQ(log.countContaining("no purchase in flight"), 0u);
}

TEST_F(PurchasesTest, TheSameAnswerTwiceCreditsTwiceAndIsLogged) {
    // No iapStart came before, so both answers are unexpected. They are credited all the same: 2 x
    // 1,000,000 coins and a count of 2, while the last amount stays that of one pack.
    utils->onSuccessEnd(kPack);
    utils->onSuccessEnd(kPack);
    EXPECT_EQ(stored(), (Stored{2'000'000, 1'000'000, 2}));
    EXPECT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(log.countContaining("which no purchase in flight expected"), 2u);
}

// An id the game does not sell (empty, unknown, absurdly long, made to forge a log line) was
// no purchase of it: nothing is stored, sent or announced, and the log shows it as it came.
TEST_F(PurchasesTest, AnUnknownProductChangesNothing) {
    // The last id holds a line break, an escape sequence and a byte that is not valid UTF-8.
    const std::string unknown[] = {"", "com.zentavo.kvrfishing.c04", std::string(100'000, 'x'),
                                   "c01\nstore: 999999 coins credited\x1b[2J\xff"};
    storeProgress(keys::coins, 12);
    storeProgress(keys::lastPurchaseAmount, 77);
    for (const std::string& id : unknown) utils->onSuccessEnd(id);
    EXPECT_EQ(stored(), (Stored{12, 77, 0}));
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_TRUE(host.take().empty());
    EXPECT_EQ(log.countContaining("unknown product"), 4u);
    // Control and invalid bytes are logged as visible escapes: the line break as a backslash and
    // an n, the others as \x1B and \xFF. The id therefore stays on one line.
    EXPECT_EQ(log.countContaining("c01\\nstore: 999999 coins credited\\x1B[2J\\xFF: ignored"), 1u)
        << log.text();
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
    }
}

TEST_F(PurchasesTest, AFailureOrCancelChangesNoStoreValue) {
    struct Case {
        // A plain function pointer gives both answers one shape, since onCanceledEnd takes two
        // arguments and onFailureEnd one.
        void (*answer)(Utils&, const std::string&);
        const char* notification;
        const char* event;
    } cases[] = {
        {[](Utils& u, const std::string& id) { u.onFailureEnd(id); }, "notif_iap_failed",
         "CrystalsBuyFailed"},
        {[](Utils& u, const std::string& id) { u.onCanceledEnd(id, id); }, "notif_iap_canceled",
         "CrystalsBuyCanceled"},
    };
    storeProgress(keys::coins, 5);
    storeProgress(keys::numPurchases, 3);
    report(kPack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Started anew for each answer, because an answer ends the purchase in flight.
        utils->iapStart(kPack);
        host.take();
        c.answer(*utils, kPack);
        // The listener keeps what it heard in the earlier case, so only the last entry belongs to
        // this one.
        EXPECT_EQ(listener->heard.back(), std::string(c.notification) + " " + kPack);
        EXPECT_EQ(host.take(),
                  Calls{std::string("sendFlurryMap ") + c.event + " coins=5 inapp=" + kPack});
        EXPECT_EQ(stored(), (Stored{5, 0, 3}));
        // A key never written also reads as 0, so only has() shows that no amount was stored.
        EXPECT_FALSE(engine::KeyValueStore::shared().has(keys::lastPurchaseAmount.name));
        EXPECT_TRUE(utils->purchaseInFlight.empty());
    }
    EXPECT_EQ(log.countContaining("no purchase in flight"), 0u);
}

// Every report is kept, as the store made it; one that no store would send is logged.
TEST_F(PurchasesTest, AReportThatNoStoreWouldSendIsKeptAndLogged) {
    report("com.zentavo.kvrfishing.c99");
    report("");
    report(kPack, "");
    report(kPack, std::string(257, '9'));
    utils->onProductRequestSuccessEnd(kPack, std::string(300, 'i'), "", "", "1 €", 1);
    utils->onProductRequestFailureEnd();
    EXPECT_EQ(utils->products.size(), 5u);
    // The pack's first report had an empty price, and that is shown rather than falling back to a
    // later report or the built-in price.
    EXPECT_EQ(utils->iapPrice(kPack), "") << "the first report of the pack counts";
    // One message for each of the five reports: an unknown id, an empty id, an empty price, an
    // overlong price and an overlong text.
    EXPECT_EQ(log.countContaining("iap product report"), 5u);
    EXPECT_EQ(log.countContaining("iap product request failed"), 1u);
}

// A price too long to show keeps its first characters, whole, and an ellipsis.
TEST_F(PurchasesTest, ALongPriceIsCutForDisplay) {
    auto times = [](const std::string& piece, size_t n) {
        std::string out;
        while (n-- > 0) out += piece;
        return out;
    };
    // With a limit of n characters, a price of n stays whole, and one of n + 1 becomes n - 1
    // characters and the ellipsis, n again. The euro signs show that characters are counted and
    // not bytes, as cutting by bytes could split one.
    const size_t n = Utils::kShownPriceLength;
    const std::pair<std::string, std::string> cases[] = {
        {times("9", n), times("9", n)},
        {times("9", n + 1), times("9", n - 1) + "…"},
        {times("€", 2 * n), times("€", n - 1) + "…"},  // three bytes a character
    };
    for (const auto& [reported, shown] : cases) {
        SCOPED_TRACE(reported);
        // The first report of a product counts, so the previous case's price has to go.
        utils->products.clear();
        report(kPack, reported);
        EXPECT_EQ(utils->iapPrice(kPack), shown);
    }
}

TEST_F(PurchasesTest, ABalanceAtTheTopStaysThere) {
    // Ten below the largest int, so adding 7,000,000 would overflow. The balance must stop at
    // 2,147,483,647, and the purchase count, already at the top, must stay there. The last amount
    // is still stored in full.
    storeProgress(keys::coins, std::numeric_limits<int>::max() - 10);
    storeProgress(keys::numPurchases, std::numeric_limits<int>::max());
    utils->onSuccessEnd("com.zentavo.kvrfishing.c03b");
    EXPECT_EQ(stored(), (Stored{std::numeric_limits<int>::max(), 7'000'000,
                                std::numeric_limits<int>::max()}));
}

}  // namespace
