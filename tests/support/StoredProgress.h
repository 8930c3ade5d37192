#pragma once
#include "data/GameState.h"
#include "data/PersistedKeys.h"

// A test's prepared state: the value stored as a restart would find it, and the owner of the
// progress reading it again.
template <class Key, class Value>
void storeProgress(const Key& key, const Value& value) {
    writeKey(key, value);
    flushKeys();
    GameState::shared().load();
}
