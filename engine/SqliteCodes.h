#pragma once
#include <string>

namespace engine {

// SQLite's name of a result code, extended codes included ("SQLITE_IOERR_FSYNC"), so that a
// log line says which step of SQLite's own failed; "SQLite code N" for one it does not know.
std::string sqliteCodeName(int code);

}  // namespace engine
