/*
 * Parses one input as the fish table, then holds the rows, the kind counts and the report's notes
 * against each other and against a line count taken from the raw text.
 */
#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

#include "data/FishInfo.h"
#include "data/LoadReport.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

// "fish.csv": one row per line after the header, and kind counts that match the rows.
inline void fishTable(std::string_view input) {
    std::vector<FishInfo> rows;
    KindStats stats;
    LoadReport report("fish table", "fish.csv");
    parseFishTable(input, rows, stats, &report);
    // A last line without a newline counts too: "h\na" gives 2 lines; "h\na\n" gives 3, and the
    // next step takes one off.
    size_t lines = input.empty() ? 0 : size_t(std::count(input.begin(), input.end(), '\n')) + 1;
    if (!input.empty() && input.back() == '\n') --lines;
    check(rows.size() == (lines == 0 ? 0 : lines - 1), "one row per line after the header");
    for (int kind = 1; kind <= kFishKindCount; ++kind) {
        auto ofKind = std::count_if(rows.begin(), rows.end(),
                                    [kind](const FishInfo& row) { return row.kind == kind; });
        // Kinds start at 1, the stats at index 0.
        check(stats[kind - 1].count == ofKind, "kind counts match the rows");
    }
    int previous = 1;
    for (const auto& [line, reason] : report.notes()) {
        check(line > previous && static_cast<size_t>(line) <= lines, "notes name rows in order");
        check(!reason.empty(), "a note says why");
        previous = line;
    }
}

}  // namespace fuzz
