#pragma once
#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace engine {

// Deeper than any document the game reads (its skeletons nest 7 levels, the promotion 1) and
// far from what a thread's stack could not walk.
inline constexpr int kMaxJsonDepth = 64;

// Every JSON document the game reads from files or the network goes through here. The parse
// keeps its state on the heap, not the stack, and refuses a document whose arrays and objects
// nest more than `maxDepth` levels, so a hostile one nested a hundred thousand deep costs a
// clear error instead of the stack. False (the document left null) with the reason in `error`.
bool parseJson(std::string_view text, rapidjson::Document& document, std::string& error,
               int maxDepth = kMaxJsonDepth);

}  // namespace engine
