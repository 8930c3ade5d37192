#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The kinds of object in the table's kind column. A row may carry another number; the game
// treats such an object as a fish.
enum class ObjectKind : int32_t {
    Fish = 1,
    Treasure = 2,  // fills the Mega meter
    Rubbish = 3,   // drains the Mega meter
    Bomb = 4,
    LetterDie = 5,
};

// One row of "fish.csv": every object that can be hooked.
struct FishInfo {
    int32_t id = 0;
    int32_t kind = 0;  // an ObjectKind number, as the file has it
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

class LoadReport;

inline constexpr int kFishKindCount = 5;
inline constexpr int32_t kNoFirstId = 999;

// Rows of one kind carry consecutive ids firstId .. firstId + count - 1.
struct KindStat {
    int32_t count = 0;
    int32_t firstId = kNoFirstId;
};
using KindStats = std::array<KindStat, kFishKindCount>;

inline ObjectKind kindOf(const FishInfo& row) {
    return static_cast<ObjectKind>(row.kind);
}
inline const KindStat& statOf(const KindStats& stats, ObjectKind kind) {
    return stats[static_cast<size_t>(kind) - 1];
}

// Parses the table body: a header line, then one row per line with tab-separated decimal
// integers (runs of tabs count as one separator, a leading tab shifts the line to column 1).
// `content` excludes the file's final line feed. Lines that are not a row of 13 plain numbers
// of a kind from 1 to 5 with an id of its own are read all the same, and noted in `report`.
void parseFishTable(std::string_view content, std::vector<FishInfo>& rows, KindStats& stats,
                    LoadReport* report = nullptr);
