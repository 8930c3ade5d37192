#include <algorithm>
#include <cctype>
#include <cstddef>

#include "data/CoinMath.h"
#include "data/FishInfo.h"

namespace {

constexpr int kColumnCount = 13;

int32_t* column(FishInfo& row, int index) {
    int32_t* const columns[kColumnCount] = {
        &row.id,       &row.kind,     &row.coinValue, &row.frameCount, &row.hookedLevel,
        &row.minDepth, &row.maxDepth, &row.speed,     &row.moveStyle,  &row.spare1,
        &row.spare2,   &row.spare3,   &row.sortKey};
    return columns[index];
}

// Leading blanks, an optional sign, then digits up to the first other character; no digits
// give 0. Values beyond 32 bits stop at the range ends.
int32_t parseInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\v' || text[i] == '\f' ||
                               text[i] == '\r' || text[i] == '\n')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value <= int64_t{1} << 32) value = value * 10 + (text[i] - '0');
    }
    return saturatingInt(static_cast<double>(negative ? -value : value));
}

FishInfo parseRow(std::string_view line, KindStats& stats) {
    FishInfo row;
    int index = !line.empty() && line.front() == '\t' ? 1 : 0;
    size_t pos = 0;
    while (index < kColumnCount) {
        pos = line.find_first_not_of('\t', pos);
        if (pos == std::string_view::npos) break;
        const size_t end = std::min(line.find('\t', pos), line.size());
        const int32_t value = parseInteger(line.substr(pos, end - pos));
        *column(row, index) = value;
        if (index == 1 && value >= 1 && value <= kFishKindCount) {
            KindStat& stat = stats[value - 1];
            ++stat.count;
            stat.firstId = std::min(stat.firstId, row.id);
        }
        ++index;
        pos = end;
    }
    return row;
}

}  // namespace

void parseFishTable(std::string_view content, std::vector<FishInfo>& rows, KindStats& stats) {
    rows.clear();
    stats.fill(KindStat{});
    bool header = true;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = std::min(content.find('\n', start), content.size());
        if (!header) rows.push_back(parseRow(content.substr(start, end - start), stats));
        header = false;
        start = end + 1;
    }
}
