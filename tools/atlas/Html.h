#pragma once
#include <string>

namespace atlas {

// Text made safe inside an HTML element or a quoted attribute.
std::string escapeHtml(const std::string& text);

// The head of a page of pictures, with its title and the look of its grid, and the end of it.
std::string pageHead(const std::string& title);
std::string pageEnd();

}  // namespace atlas
