/*
 * Keeps one process-wide language number, which stays 0 until it is set.
 */
#include "data/DeviceLanguage.h"

namespace {
int deviceLanguage = 0;
}  // namespace

int deviceLanguageNumber() {
    return deviceLanguage;
}

void setDeviceLanguageNumber(int number) {
    deviceLanguage = number;
}
