/*
 * Each call asks the director again; the safe top is its bottom plus height.
 */
#include "widgets/ScreenMetrics.h"

#include "engine/Director.h"

engine::Size screenSize() {
    return engine::Director::getInstance()->getWinSize();
}

float safeTop() {
    engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    return safe.origin.y + safe.size.height;
}
