/*
 * Adopts the calling thread, then installs the AdsHandler singleton, unowned since it never dies.
 */
#include "platform/Platform.h"

#include "host/Ads.h"
#include "platform/AdsHandler.h"
#include "platform/MainThread.h"

namespace platform {

void startPlatform() {
    adoptMainThread();
    Ads::install(&AdsHandler::getShared());
}

}  // namespace platform
