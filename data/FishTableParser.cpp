/*
 * Turns the tab-separated fish table into one FishInfo per line after the header and tallies the
 * fish kinds on the way. parseFishTable cuts the content into lines, parseRow fills a row column
 * by column while a LineReading records what was odd about the line, and problemsOf puts that into
 * words. Damaged lines are not dropped: they still give a row. The report only describes, so rows
 * and statistics come out the same without it.
 */
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <string>

#include "data/CoinMath.h"
#include "data/FishInfo.h"
#include "data/LoadReport.h"

namespace {

constexpr int kColumnCount = 13;

// The order of the pointers is the order of the file's columns. index must lie in 0 to 12, which
// parseRow checks before calling.
int32_t* column(FishInfo& row, int index) {
    int32_t* const columns[kColumnCount] = {
        &row.id,       &row.kind,     &row.coinValue, &row.frameCount, &row.hookedLevel,
        &row.minDepth, &row.maxDepth, &row.speed,     &row.moveStyle,  &row.spare1,
        &row.spare2,   &row.spare3,   &row.sortKey};
    return columns[index];
}

// Tab is left out because it separates the columns.
bool isBlank(char c) {
    return c == ' ' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// The cast matters: a byte above 127 can be a negative char, for which std::isdigit is undefined.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Leading blanks, an optional sign, then digits up to the first other character; no digits
// give 0. Values beyond 32 bits stop at the range ends.
int32_t parseInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Once value passes 2^32 further digits are dropped, which keeps it far below the int64_t
        // limit yet still beyond 32 bits: 99999999999 stops at 9999999999 and gives 2147483647.
        if (value <= int64_t{1} << 32) value = value * 10 + (text[i] - '0');
    }
    return saturatingInt(static_cast<double>(negative ? -value : value));
}

// Digits with at most a sign before them and blanks around them.
bool isPlainNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t digits = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == digits) return false;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i == text.size();
}

// What a line held beside its values, for the report.
struct LineReading {
    int columnsFilled = 0;  // the first column index plus the number of values
    int values = 0;
    std::string notNumber;  // the first value that is not a plain number
};

FishInfo parseRow(std::string_view line, KindStats& stats, LineReading& reading) {
    FishInfo row;
    // A leading tab means an empty id column, so values start at index 1: tab, 3, tab, 50 sets
    // kind 3 and coinValue 50. Later runs of tabs count as one separator, so an empty column
    // further on moves the following values left.
    const int first = !line.empty() && line.front() == '\t' ? 1 : 0;
    int index = first;
    for (size_t pos = line.find_first_not_of('\t'); pos != std::string_view::npos;
         pos = line.find_first_not_of('\t', pos)) {
        const size_t end = std::min(line.find('\t', pos), line.size());
        const std::string_view text = line.substr(pos, end - pos);
        pos = end;
        ++reading.values;
        if (reading.notNumber.empty() && !isPlainNumber(text)) reading.notNumber = text;
        // Surplus values are still counted above, so that the report can name the real column
        // total.
        if (index >= kColumnCount) continue;
        const int32_t value = parseInteger(text);
        *column(row, index) = value;
        // Column 0 comes before column 1, so row.id already holds its final value here. A kind
        // outside the range must not index stats.
        if (index == 1 && value >= 1 && value <= kFishKindCount) {
            KindStat& stat = stats[value - 1];
            ++stat.count;
            stat.firstId = std::min(stat.firstId, row.id);
        }
        ++index;
    }
    reading.columnsFilled = first + reading.values;
    return row;
}

std::string problemsOf(const FishInfo& row, const LineReading& reading) {
    std::string problems;
    auto add = [&](const std::string& problem) {
        problems += (problems.empty() ? "" : ", ") + problem;
    };
    if (reading.values == 0) {
        add("no values (a row of zeros)");
    } else if (reading.columnsFilled < kColumnCount) {
        add(std::to_string(reading.columnsFilled) + " of 13 columns (the rest read as 0)");
    } else if (reading.columnsFilled > kColumnCount) {
        add(std::to_string(reading.columnsFilled) + " columns (those past the 13th ignored)");
    }
    if (!reading.notNumber.empty()) {
        const std::string word = printable(reading.notNumber);
        add("\"" + word + "\" is no number (read as " +
            std::to_string(parseInteger(reading.notNumber)) + ")");
    }
    if (reading.values >= 2 && (row.kind < 1 || row.kind > kFishKindCount)) {
        add("kind " + std::to_string(row.kind) + " is not 1 to 5");
    }
    return problems;
}

}  // namespace

void parseFishTable(std::string_view content, std::vector<FishInfo>& rows, KindStats& stats,
                    LoadReport* report) {
    rows.clear();
    stats.fill(KindStat{});
    std::map<int32_t, int> lineOfId;
    int lineNumber = 0;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = std::min(content.find('\n', start), content.size());
        const std::string_view line = content.substr(start, end - start);
        // A line feed at the very end adds no row, but an empty line between others does, so
        // rows[i] belongs to line i + 2.
        start = end + 1;
        if (++lineNumber == 1) continue;  // the header
        LineReading reading;
        rows.push_back(parseRow(line, stats, reading));
        if (!report) continue;
        std::string problems = problemsOf(rows.back(), reading);
        // emplace leaves an existing entry alone, so a third use of an id still names the line of
        // its first.
        const auto [seen, isNew] = lineOfId.emplace(rows.back().id, lineNumber);
        if (!isNew && reading.values > 0) {
            problems += std::string(problems.empty() ? "" : ", ") + "id " +
                        std::to_string(rows.back().id) + " repeats line " +
                        std::to_string(seen->second) + " (lookups find the first)";
        }
        if (!problems.empty()) report->note(lineNumber, problems);
    }
}
