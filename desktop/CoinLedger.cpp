/*
 * Keeps a running account of the coins and collects a sentence for each step that does not add up.
 * The constructor subscribes to GameState, and heard moves expected_ along with each reported
 * change; check then compares expected_ with both the stored and the held balance. Call reset
 * before the first check, since expected_ starts at 0 whatever the store holds.
 */
#include "desktop/CoinLedger.h"

#include <algorithm>

#include "data/CoinMath.h"
#include "data/GameState.h"
#include "data/PersistedKeys.h"

namespace desktop {
namespace {

const char* commandName(ProgressCommand command) {
    switch (command) {
        case ProgressCommand::Load:
            return "load";
        case ProgressCommand::Payout:
            return "payout";
        case ProgressCommand::WordPrize:
            return "word prize";
        case ProgressCommand::OfflineCollect:
            return "offline collect";
        case ProgressCommand::Upgrade:
            return "upgrade";
        case ProgressCommand::PurchaseCredit:
            return "purchase credit";
        case ProgressCommand::MegaStep:
            return "mega step";
        case ProgressCommand::CastCounted:
            return "cast";
        case ProgressCommand::LetterFound:
            return "letter";
        case ProgressCommand::WordChosen:
            return "word choice";
        case ProgressCommand::OfflineStarted:
            return "offline start";
        case ProgressCommand::StepSet:
            return "step";
    }
    return "?";
}

}  // namespace

CoinLedger::CoinLedger() {
    // The observer holds this, so the destructor has to withdraw it.
    observer_ = GameState::shared().observe([this](const ProgressChange& c) { heard(c); });
}

CoinLedger::~CoinLedger() {
    GameState::shared().forget(observer_);
}

void CoinLedger::reset() {
    expected_ = readKey(keys::coins);
    faults_.clear();
}

void CoinLedger::heard(const ProgressChange& change) {
    const std::string name = commandName(change.command);
    // Widened before subtracting, so the difference cannot overflow an int.
    const int64_t moved = int64_t{change.coinsAfter} - change.coinsBefore;
    if (change.command == ProgressCommand::Load) {
        if (change.coinsAfter != expected_)
            faults_.push_back("reading the store again found " + std::to_string(change.coinsAfter) +
                              " where the commands reported " + std::to_string(expected_));
        expected_ = change.coinsAfter;
        return;
    }
    // From 100 coins, a credit of 50 and a price of 20 must end at 130.
    const int32_t reported =
        saturatingAdd(saturatingAdd(change.coinsBefore, change.credit), -change.price);
    if (reported != change.coinsAfter)
        faults_.push_back("the " + name + " reported a credit of " + std::to_string(change.credit) +
                          " and a price of " + std::to_string(change.price) +
                          " but moved the balance by " + std::to_string(moved));
    // A payout with a credit of -5 and no price may lower the balance by 5; the same fall under
    // another command is a fault.
    const bool rubbish = change.command == ProgressCommand::Payout && change.credit < 0;
    if (moved < 0 && change.price <= 0 && !rubbish)
        faults_.push_back("the " + name + " took " + std::to_string(-moved) +
                          " coins without a price");
    // Follows the real move, not the reported one, so check does not report the same discrepancy a
    // second time.
    expected_ += moved;
    // A catch of rubbish leaves the total gained as it is instead of lowering it.
    gained_ += std::max(0, change.credit);
    spent_ += change.price;
    if (change.command == ProgressCommand::PurchaseCredit) purchased_ += change.credit;
}

std::vector<std::string> CoinLedger::check() {
    const int stored = readKey(keys::coins);
    const int held = GameState::shared().progress().coins;
    if (stored != expected_)
        faults_.push_back("the stored balance is " + std::to_string(stored) +
                          " where the commands reported " + std::to_string(expected_));
    if (held != stored)
        faults_.push_back("the balance held is " + std::to_string(held) + ", the stored one " +
                          std::to_string(stored));
    // The next account starts from the store, so a difference found here is reported once.
    expected_ = stored;
    std::vector<std::string> found;
    found.swap(faults_);
    return found;
}

}  // namespace desktop
