/*
 * Starts music and effects only while their saved setting is on, checked at each call. The looping
 * background sound is tracked by a single handle, bgSoundId, which stopping resets to 0.
 */
#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Audio.h"

namespace {

constexpr float kMusicVolume = 0.3f;

engine::Audio& audio() {
    return engine::Audio::shared();
}

}  // namespace

bool Utils::playMusic(const std::string& file, bool loop) {
    // With the setting off, music that is already playing is left alone.
    const bool on = readKey(keys::music);
    if (on) {
        audio().stopMusic();
        audio().playMusic(file, loop);
        audio().setMusicVolume(kMusicVolume);
    }
    return on;
}

bool Utils::playLevelMusic(int place, bool loop) {
    const char* pair = place == 1 ? "sfo" : place == 2 ? "chn" : "art";
    const int track = randVal(0, 1) == 1 ? 1 : 2;  // odd draws the first track
    return playMusic("music_" + std::string(pair) + std::to_string(track) + ".mp3", loop);
}

// Pauses rather than stops, so the music can resume where it was.
bool Utils::stopMusic() {
    audio().pauseMusic();
    return true;
}

bool Utils::playSound(const std::string& file) {
    const bool on = readKey(keys::sound);
    if (on) audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    return on;
}

int Utils::playSoundBackground(const std::string& file) {
    // Runs even with sound off. Without it a second loop would overwrite the only handle to the
    // first, which could then no longer be stopped here.
    stopSoundBackground();
    if (readKey(keys::sound)) {
        bgSoundId = static_cast<int32_t>(audio().playEffect(file, true, 1.0f, 0.0f, 1.0f));
    }
    return bgSoundId;
}

// Returns the handle held before the call, not the cleared one.
int Utils::stopSoundBackground() {
    const int32_t handle = bgSoundId;
    if (handle >= 1) {
        audio().stopEffect(static_cast<unsigned>(handle));
        bgSoundId = 0;
    }
    return handle;
}
