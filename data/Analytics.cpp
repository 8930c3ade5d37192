/*
 * Hands an event and its parameters straight to the host wrapper.
 */
#include "data/Utils.h"
#include "host/WrapperX.h"

void Utils::sendFlurry(const std::string& event, const std::map<std::string, std::string>& params) {
    WrapperX::sharedWrapperX()->sendFlurry(event.c_str(), params);
}
