#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

using LocalizedTable = std::map<std::string, std::string, std::less<>>;

class LoadReport;

// Adds the entries of a language file (`"key" = "value";` lines; "//" and "/*" comment lines,
// though a line with "://" holds an address and is read) to `table`. The first entry of a key
// wins. An entry whose text is not UTF-8 (or holds a NUL byte) is left out, so that its id
// shows instead of boxes or nothing. `content` excludes the file's final line feed. Lines
// skipped or read in part are noted in `report`: no "=", a text left out, an id not of four
// digits, an entry not closed by `";`, an id repeated.
void parseLocalizedTable(std::string_view content, LocalizedTable& table,
                         LoadReport* report = nullptr);
// The same for a whole language file as read, whose final line feed is not content (a file
// without one is noted as cut off).
void parseLocalizedFile(std::string_view file, LocalizedTable& table, LoadReport* report = nullptr);
