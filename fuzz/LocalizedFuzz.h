#pragma once
#include <string_view>

#include "data/LocalizedTable.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

// A language file: the first entry of a key wins, so reading the file twice changes nothing.
inline void localizedTable(std::string_view input) {
    LocalizedTable table;
    parseLocalizedTable(input, table);
    LocalizedTable again = table;
    parseLocalizedTable(input, again);
    check(again == table, "a second reading adds and changes nothing");
}

}  // namespace fuzz
