#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

using LocalizedTable = std::map<std::string, std::string, std::less<>>;

// Adds the entries of a language file (`"key" = "value";` lines; "//" and "/*" comment lines,
// though a line with "://" holds an address and is read) to `table`. The first entry of a key
// wins. `content` excludes the file's final line feed.
void parseLocalizedTable(std::string_view content, LocalizedTable& table);
// The same for a whole language file as read, whose final line feed is not content.
void parseLocalizedFile(std::string_view file, LocalizedTable& table);
