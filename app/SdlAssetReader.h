#pragma once
#include "engine/Assets.h"

namespace app {

// Assets read through SDL_RWops: on a phone SDL reads them from the app's package (after the
// app's internal storage, where SDL looks first for a relative name: nothing the game writes
// there bears an asset's name); elsewhere relative to the working folder.
class SdlAssetReader final : public engine::AssetReader {
  public:
    bool read(const std::string& name, std::string& out) const override;
    bool exists(const std::string& name) const override;
};

}  // namespace app
