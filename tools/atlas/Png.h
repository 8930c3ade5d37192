#pragma once
#include <string>

#include "engine/RenderDevice.h"

namespace atlas {

// Writes a frame as a PNG with light compression: the atlas writes hundreds of large
// pictures, and the default level spends most of its time compressing them.
bool writePng(const std::string& path, const engine::FramePixels& frame);

}  // namespace atlas
