#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// One row of "fish.csv": every object that can be hooked.
struct FishInfo {
    int32_t id = 0;
    int32_t kind = 0;  // 1 fish, 2 bonus, 3 malus, 4 bomb, 5 letter die
    int32_t coinValue = 0;
    int32_t frameCount = 0;
    int32_t hookedLevel = 0;  // >= 1 keeps its level orientation while reeled in
    int32_t minDepth = 0;
    int32_t maxDepth = 0;
    int32_t speed = 0;  // 0 to 50
    int32_t moveStyle = 0;
    int32_t spare1 = 0;
    int32_t spare2 = 0;
    int32_t spare3 = 0;
    int32_t sortKey = 0;
};

inline constexpr int kFishKindCount = 5;
inline constexpr int32_t kNoFirstId = 999;

// Rows of one kind carry consecutive ids firstId .. firstId + count - 1.
struct KindStat {
    int32_t count = 0;
    int32_t firstId = kNoFirstId;
};
using KindStats = std::array<KindStat, kFishKindCount>;

// Parses the table body: a header line, then one row per line with tab-separated decimal
// integers (runs of tabs count as one separator, a leading tab shifts the line to column 1).
// `content` excludes the file's final line feed.
void parseFishTable(std::string_view content, std::vector<FishInfo>& rows, KindStats& stats);
