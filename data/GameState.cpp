/*
 * Keeps the player's progress in memory and changes it through commands that share one path.
 * load() fills progress_ from the store and has to run first, since later commands compute from
 * progress_ and not from the store. A command opens its change with started(), checks its input,
 * updates progress_, sends the touched keys through Writes with one commit, and ends in finish(),
 * which tells the observers. A refused command returns the change from started() before it writes,
 * so nothing is stored and nobody is notified.
 */
#include "data/GameState.h"

#include <algorithm>

#include "data/CoinMath.h"
#include "data/CollectRules.h"
#include "data/MegaMeter.h"
#include "data/PersistedKeys.h"
#include "data/WordHunt.h"

namespace {

// One hook serves the whole process; null means none is called.
GameState::WriteHook writeHook = nullptr;

// Any kind other than length or strength gets the offline key, so commands that write a step first
// rule out unknown kinds with isUpgradeKind().
const IntKey& stepKey(int kind) {
    switch (kind) {
        case kLengthUpgrade:
            return keys::lengthStep;
        case kStrengthUpgrade:
            return keys::sizeStep;
        default:
            return keys::offlineStep;
    }
}

// Other multipliers are refused, not rounded to a legal one.
bool isMultiplier(int32_t multiplier) {
    return multiplier == 1 || multiplier == kVideoMultiplier;
}

// What a reward pays with this multiplier (1, or the rewarded video's).
int32_t rewarded(int32_t amount, int32_t multiplier) {
    // The video branch saturates: 500,000,000 times 5 gives 2,147,483,647 instead of wrapping.
    return multiplier == 1 ? amount : videoReward(amount);
}

}  // namespace

// The keys one command writes: into the store's memory one by one, then to the disk in the one
// transaction of a single flush.
class GameState::Writes {
  public:
    explicit Writes(const char* command) : command_(command) {}
    template <class Key, class Value>
    Writes& set(const Key& key, const Value& value) {
        writeKey(key, value);
        ++count_;
        // Runs after the key is written and before commit(), with the count starting at 1, so a
        // hook can tell how far a command of several keys has got.
        if (writeHook) writeHook(command_, count_);
        return *this;
    }
    void commit() { flushKeys(); }

  private:
    const char* command_;
    int count_ = 0;
};

GameState& GameState::shared() {
    static GameState state;
    return state;
}

void GameState::setWriteHook(WriteHook hook) {
    writeHook = hook;
}

// The returned id is what forget() takes; ids count up, so a forgotten one is not handed out
// again.
int GameState::observe(Observer observer) {
    observers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void GameState::forget(int id) {
    // Empties the entry instead of erasing it, because erasing would shift the indexes that
    // notify() may be walking.
    for (auto& [key, observer] : observers_) {
        if (key == id) observer = nullptr;  // swept after the notification that may be running
    }
}

// The size is read again on each pass, so a listener added during the loop still hears this
// change.
void GameState::notify() {
    // By index, as a listener may observe or forget while it hears.
    for (size_t i = 0; i < observers_.size(); ++i) {
        if (observers_[i].second) {
            // Calls a copy: the listener may add an observer, which can move the vector's entries,
            // or forget itself, which would destroy the function while it runs.
            Observer observer = observers_[i].second;
            observer(last_);
        }
    }
    std::erase_if(observers_, [](const auto& entry) { return !entry.second; });
}

// Both balances start equal, so a refused command reports no change in coins.
ProgressChange GameState::started(ProgressCommand command) const {
    ProgressChange change;
    change.command = command;
    change.coinsBefore = change.coinsAfter = progress_.coins;
    return change;
}

// Call it once progress_ is final and the keys are committed: coinsAfter is read here, and the
// listeners run before the command returns.
ProgressChange GameState::finish(ProgressChange change) {
    change.applied = true;
    change.coinsAfter = progress_.coins;
    last_ = change;
    notify();
    return change;
}

// Writes nothing back: a stored step of -3 becomes 1 in memory, while the store keeps -3 until a
// command writes that step.
ProgressChange GameState::load() {
    Progress loaded;
    loaded.coins = readKey(keys::coins);
    // A stored step outside the table (an old or edited store) reads as the nearest one in it,
    // so that no price or value comes from beyond the table: a negative step would make the next
    // one free.
    for (int kind : {kLengthUpgrade, kStrengthUpgrade, kOfflineUpgrade})
        loaded.steps[static_cast<size_t>(kind - 1)] =
            std::clamp(readKey(stepKey(kind)), 1, kLastUpgradeStep);
    loaded.offlineDate = readKey(keys::offlineDate);
    loaded.offlineAccu = readKey(keys::offlineAccu);
    loaded.mega = readKey(keys::mega);
    loaded.searchWord = readKey(keys::searchWord);
    loaded.foundWord = readKey(keys::foundWord);
    loaded.completedWord = readKey(keys::completedWord);
    loaded.topCatch = readKey(keys::topCatch);
    loaded.numPlays = readKey(keys::numPlays);
    loaded.numPurchases = readKey(keys::numPurchases);
    loaded.lastPurchaseAmount = readKey(keys::lastPurchaseAmount);
    // Taken before progress_ is replaced, so that coinsBefore is the balance held until now.
    ProgressChange change = started(ProgressCommand::Load);
    progress_ = std::move(loaded);
    return finish(change);
}

ProgressChange GameState::payCatch(int32_t amount, int32_t multiplier) {
    ProgressChange change = started(ProgressCommand::Payout);
    if (!isMultiplier(multiplier)) return change;
    change.multiplier = multiplier;
    change.credit = rewarded(amount, multiplier);
    change.recordBefore = progress_.topCatch;
    // The record compares the multiplied credit: a catch of 200 with multiplier 5 pays 1000 and
    // beats a record of 900, and 1000 becomes the new record.
    change.newRecord = isNewRecord(change.credit, progress_.topCatch);
    // Near the 32-bit limit the balance can rise by less than the credit, which is still reported
    // in full.
    progress_.coins = saturatingAdd(progress_.coins, change.credit);
    Writes writes("payout");
    writes.set(keys::coins, progress_.coins);
    if (change.newRecord) {
        progress_.topCatch = change.credit;
        writes.set(keys::topCatch, progress_.topCatch);
    }
    writes.commit();
    return finish(change);
}

ProgressChange GameState::payWordPrize(int32_t multiplier) {
    ProgressChange change = started(ProgressCommand::WordPrize);
    // The completed flag is the claim to the prize. beginNextWord() clears it below, so a second
    // call for the same word is refused.
    if (!isMultiplier(multiplier) || progress_.completedWord <= 0) return change;
    change.multiplier = multiplier;
    change.credit = rewarded(kWordHuntPrize, multiplier);
    change.recordBefore = progress_.topCatch;
    change.newRecord = isNewRecord(change.credit, progress_.topCatch);
    progress_.coins = saturatingAdd(progress_.coins, change.credit);
    if (change.newRecord) progress_.topCatch = change.credit;
    Writes writes("word prize");
    writes.set(keys::coins, progress_.coins);
    if (change.newRecord) writes.set(keys::topCatch, progress_.topCatch);
    // Shares this command's Writes, so the coins and the next word go out in the same commit and
    // the prize is not stored without its claim being used up.
    beginNextWord(writes);
    writes.commit();
    return finish(change);
}

ProgressChange GameState::collectOffline(int32_t offer, int32_t multiplier, float nowMinutes) {
    ProgressChange change = started(ProgressCommand::OfflineCollect);
    if (!isMultiplier(multiplier) || offer < 0) return change;
    // The dialog's offer, unless the clock went back since it opened.
    const int32_t earned = offlineEarnings(progress_.offlineDate, nowMinutes,
                                           progress_.step(kOfflineUpgrade), progress_.offlineAccu);
    // Pays the smaller amount: an offer of 300 against 250 recomputed now pays 250, or 1250 with
    // multiplier 5.
    const int32_t paid = std::min(offer, earned);
    change.multiplier = multiplier;
    change.credit = rewarded(paid, multiplier);
    progress_.coins = saturatingAdd(progress_.coins, change.credit);
    // Restarts the period and drops the carried earnings, so the same minutes are not paid twice.
    // This happens for an offer of 0 as well.
    progress_.offlineDate = nowMinutes;
    progress_.offlineAccu = 0;
    Writes("offline collect")
        .set(keys::coins, progress_.coins)
        .set(keys::offlineDate, progress_.offlineDate)
        .set(keys::offlineAccu, progress_.offlineAccu)
        .commit();
    return finish(change);
}

ProgressChange GameState::upgrade(int kind, float nowMinutes, UpgradeVerdict* verdict) {
    ProgressChange change = started(ProgressCommand::Upgrade);
    change.kind = kind;
    const int32_t step = progress_.step(kind);
    // Price and verdict both come from the step held now, before it is raised.
    const int32_t price = nextStepPrice(step);
    const UpgradeVerdict answer = isUpgradeKind(kind) ? upgradeVerdict(step, progress_.coins, price)
                                                      : UpgradeVerdict::MaxReached;
    // Filled in on refusal too, so the caller can tell why nothing was bought; an unknown kind
    // reads as MaxReached.
    if (verdict) *verdict = answer;
    if (answer != UpgradeVerdict::Allowed) return change;
    change.price = price;
    Writes writes("upgrade");
    // Has to come before the step is raised. Otherwise the minutes since offlineDate would later
    // be paid at the new rate; moving the date to now keeps them from counting again on top of
    // offlineAccu.
    if (kind == kOfflineUpgrade) {
        // What was earned offline so far is kept at the old rate.
        progress_.offlineAccu =
            offlineEarnings(progress_.offlineDate, nowMinutes, step, progress_.offlineAccu);
        progress_.offlineDate = nowMinutes;
        writes.set(keys::offlineDate, progress_.offlineDate)
            .set(keys::offlineAccu, progress_.offlineAccu);
    }
    progress_.coins -= price;
    // Kinds count from 1 and the array from 0, hence the minus one.
    progress_.steps[static_cast<size_t>(kind - 1)] = step + 1;
    writes.set(keys::coins, progress_.coins).set(stepKey(kind), step + 1).commit();
    return finish(change);
}

ProgressChange GameState::creditPurchase(int32_t amount) {
    ProgressChange change = started(ProgressCommand::PurchaseCredit);
    if (amount <= 0) return change;
    change.credit = amount;
    progress_.coins = saturatingAdd(progress_.coins, amount);
    // Holds the amount bought, even where the balance stopped at its limit.
    progress_.lastPurchaseAmount = amount;
    progress_.numPurchases = saturatingAdd(progress_.numPurchases, 1);
    Writes("purchase credit")
        .set(keys::coins, progress_.coins)
        .set(keys::lastPurchaseAmount, progress_.lastPurchaseAmount)
        .set(keys::numPurchases, progress_.numPurchases)
        .commit();
    return finish(change);
}

ProgressChange GameState::stepMega(int delta, bool runActive, bool* startsRun) {
    ProgressChange change = started(ProgressCommand::MegaStep);
    // The leading colons pick the free function, which this method's own name would otherwise
    // hide.
    const MegaStep step = ::stepMega(progress_.mega, delta, runActive);
    // Set before the ignored check, so the caller gets an answer even when the meter stays as it
    // was.
    if (startsRun) *startsRun = step.startsRun;
    if (step.ignored) return change;
    progress_.mega = step.progress;
    Writes("mega step").set(keys::mega, progress_.mega).commit();
    return finish(change);
}

// Reports itself as a MegaStep, so listeners handle the emptied meter like any other step of it.
ProgressChange GameState::endMegaRun() {
    ProgressChange change = started(ProgressCommand::MegaStep);
    progress_.mega = 0;
    Writes("mega step").set(keys::mega, progress_.mega).commit();
    return finish(change);
}

ProgressChange GameState::countCast() {
    ProgressChange change = started(ProgressCommand::CastCounted);
    progress_.numPlays = saturatingAdd(progress_.numPlays, 1);
    Writes("cast").set(keys::numPlays, progress_.numPlays).commit();
    return finish(change);
}

ProgressChange GameState::takeLetter(bool* completed) {
    ProgressChange change = started(ProgressCommand::LetterFound);
    const std::string& search = progress_.searchWord;
    std::string& found = progress_.foundWord;
    // The found letters are a prefix of the search word, so their count is the index of the next
    // one: with two of four letters found, index 2 is added and the word stays incomplete at
    // three.
    if (found.size() < search.size()) found += search[found.size()];
    const bool complete = found.size() >= search.size();
    if (completed) *completed = complete;
    Writes writes("letter");
    writes.set(keys::foundWord, found);
    if (complete) {
        // Only the search word is cleared. The found word stays, because beginNextWord() needs it
        // to look up its successor.
        progress_.searchWord.clear();
        progress_.completedWord = 1;
        writes.set(keys::searchWord, progress_.searchWord)
            .set(keys::completedWord, progress_.completedWord);
    }
    writes.commit();
    return finish(change);
}

ProgressChange GameState::chooseWord() {
    ProgressChange change = started(ProgressCommand::WordChosen);
    // Leaves a completed word waiting for its prize, or a hunt already under way, untouched.
    if (progress_.completedWord > 0 || !progress_.searchWord.empty()) return change;
    const std::string next = wordAfter(progress_.foundWord);
    if (next.empty()) return change;  // a found word the hunt does not know: no hunt
    progress_.searchWord = next;
    Writes("word choice").set(keys::searchWord, progress_.searchWord).commit();
    return finish(change);
}

// Moves on without paying and without asking whether the word was completed; letters found so far
// are dropped.
ProgressChange GameState::startNextWord() {
    ProgressChange change = started(ProgressCommand::WordChosen);
    Writes writes("word choice");
    beginNextWord(writes);
    writes.commit();
    return finish(change);
}

// Leaves the commit to the caller, so these keys join whatever else the command writes.
void GameState::beginNextWord(Writes& writes) {
    // Must run before foundWord is cleared, as the next word is looked up from it.
    progress_.searchWord = wordAfter(progress_.foundWord);
    progress_.foundWord.clear();
    progress_.completedWord = 0;
    writes.set(keys::searchWord, progress_.searchWord)
        .set(keys::foundWord, progress_.foundWord)
        .set(keys::completedWord, progress_.completedWord);
}

ProgressChange GameState::startOfflinePeriod(float nowMinutes) {
    ProgressChange change = started(ProgressCommand::OfflineStarted);
    // A date above zero means a period is running; resetting it would lose the minutes already
    // earned.
    if (progress_.offlineDate > 0.0f) return change;
    progress_.offlineDate = nowMinutes;
    Writes("offline start").set(keys::offlineDate, progress_.offlineDate).commit();
    return finish(change);
}

// Sets the step directly: no price is charged and no verdict is asked for.
ProgressChange GameState::setStep(int kind, int32_t step) {
    ProgressChange change = started(ProgressCommand::StepSet);
    change.kind = kind;
    if (!isUpgradeKind(kind)) return change;
    progress_.steps[static_cast<size_t>(kind - 1)] = step;
    Writes("step").set(stepKey(kind), step).commit();
    return finish(change);
}
