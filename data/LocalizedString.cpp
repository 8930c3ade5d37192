#include "data/LocalizedString.h"

#include <string>

#include "data/DeviceLanguage.h"
#include "data/Languages.h"
#include "data/LocalizedTable.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace {

LocalizedTable& cache() {
    static LocalizedTable table;
    return table;
}

// A missing file is reported once, not on every lookup that retries it.
void reportMissing(const char* file) {
    static std::string lastReported;
    if (lastReported == file) return;
    lastReported = file;
    engine::logf("language file \"%s\" missing or empty: texts show their ids", file);
}

void loadTable(const char* file) {
    std::string content;
    engine::readAsset(file, content);
    parseLocalizedFile(content, cache());
    if (cache().empty()) reportMissing(file);
}

const Language& currentLanguage() {
    const int device = deviceLanguageNumber();
    int number = readKey(keys::language);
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
    if (cache().empty()) loadTable(language.file);
    const auto entry = cache().find(std::string_view(id));
    if (entry == cache().end() || entry->second.empty()) return id;
    return entry->second.c_str();
}

const char* LocalizedString(const char* id, const char*) {
    return LocalizedString(id);
}

void ForceLanguage(int number) {
    cache().clear();
    writeKey(keys::language, number);
    flushKeys();
}

void PurgeLocalizedStringCache() {
    cache().clear();
}
