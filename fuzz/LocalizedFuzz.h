#pragma once
#include <string_view>

#include "data/LoadReport.h"
#include "data/LocalizedTable.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

// A language file: the first entry of a key wins, so reading the file twice changes nothing.
inline void localizedTable(std::string_view input) {
    LocalizedTable table;
    LoadReport report("language file", "Localized_en");
    parseLocalizedTable(input, table, &report);
    for (const auto& entry : table) {
        check(entry.second.find('\0') == std::string::npos, "no text holds a NUL byte");
    }
    LocalizedTable again = table;
    parseLocalizedTable(input, again);
    check(again == table, "a second reading adds and changes nothing");
}

}  // namespace fuzz
