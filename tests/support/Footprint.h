// What a test compares before and after a long run to see that nothing piles up: the bytes
// live on the heap and the nodes under a root.
#pragma once

#include <malloc.h>

#include <cstddef>

#include "engine/Node.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live heap bytes (its header does not ship with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace footprint {

inline size_t heapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

inline size_t nodesIn(const engine::Node* node) {
    size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += nodesIn(child);
    return count;
}

}  // namespace footprint
