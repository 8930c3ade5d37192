#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Fills the "%s" and "%d" placeholders of a text from a language file with `values` in order,
// and "%%" with "%". Texts come from data files, so they are never used as printf formats:
// any other "%" sequence, and a placeholder without a value, stays as written.
std::string fillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> values);
