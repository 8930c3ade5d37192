#include "engine/Ref.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
// Never destroyed: the director drains the pool from its own destructor at exit, which may
// run after this file's statics would have been destroyed.
std::vector<Ref*>& pool() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}
}  // namespace

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    pool().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: loop until empty.
    static auto& batch = *new std::vector<Ref*>();
    while (!pool().empty()) {
        batch.swap(pool());
        for (Ref* object : batch) object->release();
        batch.clear();
    }
}

}  // namespace engine
