#pragma once

namespace platform {

// Called by the launch, on the frame-loop thread: that thread becomes the main one, and the
// ads rules replace the stand-in without ads.
void startPlatform();

}  // namespace platform
