#pragma once
#include <string>
#include <vector>

namespace desktop {

// The files of the asset folder the game cannot start without (the sheets, the bears, the
// logos, the fish table, the English texts, the label fonts) that are missing from it.
std::vector<std::string> missingAssets(const std::string& folder);
// One line for the player: what is missing and how to get it; empty when nothing is.
std::string missingAssetsMessage(const std::string& folder);

}  // namespace desktop
