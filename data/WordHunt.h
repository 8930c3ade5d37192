#pragma once
#include <string>

// The word hunt's words follow each other in a cycle: the word to hunt after the one found
// (the first word when nothing is found yet); empty after a word the hunt does not know, which
// stops the hunt.
std::string wordAfter(const std::string& found);
