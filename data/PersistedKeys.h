#pragma once
#include <string>

// Every key the game keeps in the persistent key-value store, with its type and the default a
// fresh installation sees. Each key is always read and written with the type given here, so
// code outside this file names keys only through these constants.

struct IntKey {
    const char* name;
    int fallback;
};
struct FloatKey {
    const char* name;
    float fallback;
};
struct BoolKey {
    const char* name;
    bool fallback;
};
struct TextKey {
    const char* name;
    const char* fallback;
};
// One int key per fish id: the id is printed with at least two digits ("%02d").
struct FishIntKey {
    const char* pattern;
    int fallback;
    std::string nameFor(int fishId) const;
};

namespace keys {

// Coins, mega meter and fishing place; mirrored in Utils.
inline constexpr IntKey coins{"saved_coins", 0};
inline constexpr IntKey mega{"saved_mega", 0};  // 0 to 6
inline constexpr IntKey map{"saved_map", 1};    // fishing place 1 to 3

// Upgrade steps (1 to 46) and offline fishing.
inline constexpr IntKey lengthStep{"saved_length_step", 1};
inline constexpr IntKey sizeStep{"saved_size_step", 1};
inline constexpr IntKey offlineStep{"saved_offline_step", 1};
// Minutes since 2000-01-01 00:00 local time when the offline period began; <= 0: none begun.
inline constexpr FloatKey offlineDate{"saved_offline_date", 0.0f};
inline constexpr IntKey offlineAccu{"saved_offline_accu", 0};  // coins carried over

// Per-fish counters; a gallery view count of 0 marks a new catch.
inline constexpr FishIntKey fishCatches{"saved_num_fish_catches_%02d", 0};
inline constexpr FishIntKey fishGalleryViews{"saved_gallery_view_fish_%02d", 0};

// Word hunt.
inline constexpr TextKey searchWord{"saved_search_word", ""};
inline constexpr TextKey foundWord{"saved_found_word", ""};
inline constexpr IntKey completedWord{"saved_completed_word", 0};

// Purchases.
inline constexpr IntKey numPurchases{"saved_num_purchases", 0};
inline constexpr IntKey lastPurchaseAmount{"saved_last_purchase_amount", 0};

// Settings. The language is a language number; -1 until the first text lookup stores the
// device language.
inline constexpr IntKey language{"saved_language", -1};
inline constexpr BoolKey music{"saved_music", true};
inline constexpr BoolKey sound{"saved_sound", true};
inline constexpr IntKey accept{"saved_accept", 0};  // 1 once the terms were accepted

// Ads: lowresTime seconds at which the host last reported an ad ready.
inline constexpr IntKey interstitialLastUpdate{"saved_interstitial_last_update", 0};
inline constexpr IntKey rewardedVideoLastUpdate{"saved_rewarded_video_last_update", 0};

// Counters.
inline constexpr IntKey numPlays{"saved_num_plays", 0};
inline constexpr IntKey startupCount{"saved_startup_count", 0};  // -1: never ask to rate again
inline constexpr IntKey topCatch{"saved_top_catch", 0};

// Cross-promotion.
inline constexpr TextKey zupUrl{"saved_zup_url", ""};
inline constexpr TextKey zupIcon{"saved_zup_icon", ""};
inline constexpr TextKey zupIconUrl{"saved_zup_icon_url", ""};
inline constexpr TextKey zupGame{"saved_zup_game", ""};
inline constexpr IntKey zupLastUpdate{"saved_zup_last_update", 0};

}  // namespace keys

// Typed access to the shared store. Writers call flushKeys() right after their last write.
int readKey(const IntKey& key);
float readKey(const FloatKey& key);
bool readKey(const BoolKey& key);
std::string readKey(const TextKey& key);
int readKey(const FishIntKey& key, int fishId);

void writeKey(const IntKey& key, int value);
void writeKey(const FloatKey& key, float value);
void writeKey(const BoolKey& key, bool value);
void writeKey(const TextKey& key, const std::string& value);
void writeKey(const FishIntKey& key, int fishId, int value);

void flushKeys();
