#pragma once
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/FishInfo.h"
#include "data/GameState.h"
#include "data/Promotion.h"
#include "data/UpgradeRules.h"
#include "host/WrapperXDelegate.h"

namespace engine {
class Label;
struct HttpResponse;
struct Size;
enum class TextHAlignment;
enum class TextVAlignment;
}  // namespace engine

// A list entry (fish, coin pack, fishing place) as text keys and values.
using ItemRecord = std::map<std::string, std::string>;

// The game's data and rules, one instance per process, under the names the rest of the game
// knows them by: a facade over the player's progress (GameState, its one owner: coins and mega
// here are views of it) and the rules of the data layer. The data layer neither plays, draws,
// fetches nor notifies: the facade's sound and label operations are defined in widgets/
// (UtilsAudio, LabelFactory), its purchases and the promotion's download in platform/
// (Purchases, UtilsPromotion), the layers those services belong to.
class Utils : public WrapperXDelegate {
  public:
    // A store product as the host reported it.
    struct Product {
        std::string productId;
        std::string info1;
        std::string info2;
        std::string info3;
        std::string priceText;
        float priceValue = 0.0f;
    };

    // Creates the instance on first use, loading it from the store; never null.
    static Utils* sharedUtils();
    // Deletes the instance; the next sharedUtils() builds a fresh one from the store.
    static void purgeUtils();

    Utils(const Utils&) = delete;
    Utils& operator=(const Utils&) = delete;
    ~Utils() override;

    // Item catalog: fish 1 to 99, coin packs 601 to 603, places 611 to 613; any other id (and a
    // fish id the table lacks) gives a record holding only "shop_item_id".
    ItemRecord getItem(int id);

    // Upgrades, by UpgradeKind.
    int getCurStep(int kind);
    // Value of the stored step + delta; save >= 1 stores that step.
    int getStepVal(int kind, int delta, int save);
    int nextStepCost(int kind);
    // Coins earned offline so far; starts the offline period on first use.
    int getOfflineVal();

    // Fish table and per-fish counters.
    void initFishInfo();
    const FishInfo* getFishInfo(int id) const;
    // delta 0 only reads; otherwise stores count + delta and returns it.
    int incFishCatches(int id, int delta);
    int incFishGalleryViews(int id, int delta);

    // Word hunt.
    char getNextLetter();   // 0: no die to place
    bool takeNextLetter();  // true when this letter completed the word
    int completeWord();     // starts the next word, returns its length
    std::string getRandomWord();

    // Music and sound effects, obeying the player's switches (widgets/UtilsAudio).
    bool playMusic(const std::string& file, bool loop);
    bool playLevelMusic(int place, bool loop);
    bool stopMusic();
    bool playSound(const std::string& file);
    int playSoundBackground(const std::string& file);
    int stopSoundBackground();

    // Uniform in [low, high], both included.
    int randVal(int low, int high);
    // Wall-clock seconds with microseconds.
    double hiresTime();
    // Whole seconds since 2000-01-01 00:00 local time.
    unsigned lowresTime();
    // Its whole minutes: the clock of the offline period.
    float lowresMinutes();
    // The double-tap guard: false for a tap within 0.15 s of the last accepted one.
    bool clickDelayer();

    static constexpr size_t kCoinsStrSize = 16;
    // "$ 1.234.567"; `out` holds at least kCoinsStrSize bytes.
    void coinsStr(char* out, int value);
    // One diagnostic line in the platform log.
    void DebugFile(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Every text label of the game. Arabic needs shaping, which only the system-font renderer
    // does, and one font that has its letters, so that language ignores the font asked for
    // (widgets/LabelFactory).
    engine::Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                 float fontSize, const engine::Size& dimensions,
                                 engine::TextHAlignment hAlignment,
                                 engine::TextVAlignment vAlignment);

    // An analytics event for the host's analytics service; values are decimal texts.
    void sendFlurry(const std::string& event, const std::map<std::string, std::string>& params);

    // Store products. iapPrice is the price to show: the store's text as reported, or, when it
    // is longer than kShownPriceLength characters, its start and an ellipsis in that many.
    static constexpr size_t kShownPriceLength = 24;
    int iapAmount(const std::string& productId) const;
    std::string iapPrice(const std::string& productId) const;

    // Purchases through the host's store (platform/Purchases). iapStart starts nothing (false)
    // for a product the host has not reported. The host's answers credit the coins of a
    // completed purchase (GameState's command) and tell the screens through
    // "notif_iap_completed", "notif_iap_failed", "notif_iap_canceled".
    // One purchase at a time: iapStart refuses another while one waits for the store's answer.
    bool iapStart(const std::string& productId);
    // Whether a purchase waits for its answer, so that one of productId is refused (logged).
    bool iapBusy(const std::string& productId);
    void onProductRequestSuccessEnd(const std::string& productId, const std::string& info1,
                                    const std::string& info2, const std::string& info3,
                                    const std::string& priceText, float priceValue);
    void onProductRequestFailureEnd();
    void onSuccessEnd(const std::string& productId);
    void onFailureEnd(const std::string& productId);
    // The second identifier repeats the first, as the host sends it.
    void onCanceledEnd(const std::string& productId, const std::string& sameProductId);
    // The product of the purchase in flight, empty when none is: answers that do not match it
    // are unexpected and logged.
    std::string purchaseInFlight;

    // Cross-promotion (platform/UtilsPromotion). handleJson fetches the description at `url` (tag
    // "cmd_json") and, when it names another icon than the saved one, that icon (tag "cmd_icon").
    // The keys and the icon file change only once a whole description and a decodable icon have
    // arrived, so a failed or broken fetch leaves everything as it was; "notif_update_zup_icon"
    // announces a usable icon. One fetch at a time: a call while one is under way does nothing.
    void handleJson(const std::string& url);
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    // Where the downloaded icon is kept: "icon.png" in the writable folder.
    static std::string promotionIconPath();
    bool promotionFetching = false;
    PromotionDescription promotionPending;  // waits here for its icon
    std::future<void> promotionDecoding;    // the icon's decoding on a worker

    std::string language;  // code of the loaded text table, empty before the first lookup
    // Views of the player's progress; GameState's commands change it.
    const int32_t& coins = GameState::shared().progress().coins;
    const int32_t& mega = GameState::shared().progress().mega;
    int32_t curMap = 0;
    bool needsRebuild = false;
    KindStats kindStats{};
    int32_t bgSoundId = 0;
    double lastClickTime = 0.0;
    std::vector<FishInfo> fishInfo;
    std::vector<Product> products;

  private:
    Utils() = default;
    void load();
    void onPromotionDescription(const std::string& body);
    void onPromotionIcon(const std::string& body);
    void savePromotionIcon(const PromotionDescription& description, const std::string& picture);

    static std::unique_ptr<Utils> instance_;
};
