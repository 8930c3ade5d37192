/*
 * Gives typed access to the shared key-value store. The key's struct type selects the overload,
 * which takes the name and, for reads, the fallback from the key, so a caller cannot read a key as
 * another type by accident.
 */
#include "data/PersistedKeys.h"

#include <cstdio>

#include "engine/KeyValueStore.h"

namespace {
engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}
}  // namespace

// Id 7 turns "saved_num_fish_catches_%02d" into saved_num_fish_catches_07. The pattern must hold
// exactly one int placeholder, and a name beyond 63 characters would be cut.
std::string FishIntKey::nameFor(int fishId) const {
    char name[64];
    std::snprintf(name, sizeof name, pattern, fishId);
    return name;
}

int readKey(const IntKey& key) {
    return store().getInt(key.name, key.fallback);
}
float readKey(const FloatKey& key) {
    return store().getFloat(key.name, key.fallback);
}
bool readKey(const BoolKey& key) {
    return store().getBool(key.name, key.fallback);
}
std::string readKey(const TextKey& key) {
    return store().getString(key.name, key.fallback);
}
int readKey(const FishIntKey& key, int fishId) {
    return store().getInt(key.nameFor(fishId), key.fallback);
}

void writeKey(const IntKey& key, int value) {
    store().setInt(key.name, value);
}
void writeKey(const FloatKey& key, float value) {
    store().setFloat(key.name, value);
}
void writeKey(const BoolKey& key, bool value) {
    store().setBool(key.name, value);
}
void writeKey(const TextKey& key, const std::string& value) {
    store().setString(key.name, value);
}
void writeKey(const FishIntKey& key, int fishId, int value) {
    store().setInt(key.nameFor(fishId), value);
}

void flushKeys() {
    store().flush();
}
