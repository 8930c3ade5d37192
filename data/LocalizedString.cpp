/*
 * Looks up texts by id in the file of the stored language. Each lookup resolves the language
 * number, keeps the code in Utils in step, loads the file if the shared table is empty, and
 * returns a pointer into the table or the id itself. The file is read only while the table is
 * empty, so whoever changes the language must also clear the table, as ForceLanguage does.
 */
#include "data/LocalizedString.h"

#include <set>
#include <string>

#include "data/DeviceLanguage.h"
#include "data/Languages.h"
#include "data/LoadReport.h"
#include "data/LocalizedTable.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace {

// The texts of the chosen language, the file they came from, and the ids already reported
// missing from it.
struct Texts {
    LocalizedTable table;
    std::string file;
    std::set<std::string, std::less<>> reportedMissing;
    // A file that gave no texts is read again at every lookup, but reported once.
    std::string lastReported;

    void clear() {
        table.clear();
        reportedMissing.clear();
        lastReported.clear();
    }
};

Texts& texts() {
    static Texts all;
    return all;
}

void loadTable(const char* file) {
    Texts& t = texts();
    std::string content;
    const bool found = engine::readAsset(file, content);
    LoadReport report("language file", file);
    parseLocalizedFile(content, t.table, &report);
    t.file = file;
    if (t.lastReported == file) return;
    t.lastReported = file;
    report.log();
    if (!t.table.empty()) return;
    engine::logf("language file \"%s\" %s: texts show their ids", file,
                 !found            ? "missing"
                 : content.empty() ? "empty"
                                   : "has no usable entry");
}

const char* missing(const char* id) {
    Texts& t = texts();
    // An empty table was already reported by loadTable, so single ids are logged only when the
    // file gave texts; insert succeeds once per id, which keeps repeated lookups out of the log.
    if (!t.table.empty() && t.reportedMissing.insert(id).second) {
        engine::logf("language file \"%s\" has no text for id %s: the id shows instead",
                     t.file.c_str(), id);
    }
    // The caller's own pointer goes back, so it lives only as long as the string passed in.
    return id;
}

const Language& currentLanguage() {
    const int device = deviceLanguageNumber();
    int number = readKey(keys::language);
    // Nothing has been chosen yet, so the device's number is stored; once it is, a later change of
    // the device language no longer matters.
    if (number == -1) {
        writeKey(keys::language, device);
        flushKeys();
        number = device;
    }
    return languageForNumber(number);
}

}  // namespace

const char* LocalizedString(const char* id) {
    const Language& language = currentLanguage();
    Utils* utils = Utils::sharedUtils();
    if (utils->language != language.code) utils->language = language.code;
    LocalizedTable& table = texts().table;
    if (table.empty()) loadTable(language.file);
    const auto entry = table.find(std::string_view(id));
    if (entry == table.end() || entry->second.empty()) return missing(id);
    return entry->second.c_str();
}

const char* LocalizedString(const char* id, const char*) {
    return LocalizedString(id);
}

void ForceLanguage(int number) {
    texts().clear();
    writeKey(keys::language, number);
    flushKeys();
}

void PurgeLocalizedStringCache() {
    texts().clear();
}
