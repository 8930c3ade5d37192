// The jingles of a win and of a Mega run, and the place's music after them.
#include "game/Jingles.h"

#include "data/Utils.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {
constexpr float kHandOverSeconds = 7;  // each piece has died away by then
constexpr const char* kHandOver = "place music";

void playPlaceMusic() {
    Utils* utils = Utils::sharedUtils();
    utils->playLevelMusic(utils->curMap, true);
}
}  // namespace

Jingles::Jingles() : clock_(Node::create()) {}

Jingles::~Jingles() = default;

void Jingles::play(const char* file) {
    Utils::sharedUtils()->playMusic(file, false);
    Director::getInstance()->getScheduler().schedule(
        clock_.get(), [](float) { playPlaceMusic(); }, 0, 0, kHandOverSeconds, kHandOver, false);
}

void Jingles::placeMusicNow() {
    Director::getInstance()->getScheduler().unschedule(clock_.get(), kHandOver);
    playPlaceMusic();
}
