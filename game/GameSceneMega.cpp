// The Mega meter of the fishing screen: the progress is stored after every change, a full
// meter starts a run, and the end of a run starts the meter again from 0.
#include "data/MegaMeter.h"
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "game/GameScene.h"

void GameScene::updateMega(int delta) {
    Utils* utils = Utils::sharedUtils();
    const MegaStep step = stepMega(utils->mega, delta, megaRunActive(megaEndTime));
    if (step.ignored) return;
    utils->mega = step.progress;
    writeKey(keys::mega, utils->mega);
    flushKeys();
    if (step.startsRun) {
        celebrate = true;
        megaEndTime = utils->hiresTime() + kMegaRunSeconds;
        showMegaRun();
    } else {
        hideMegaDecorations();
    }
    updateGui(0);
}

void GameScene::endMega() {
    megaEndTime = 0;
    stopMegaPulse();
    Utils::sharedUtils()->mega = 0;
    updateMega(0);
}
