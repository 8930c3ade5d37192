#pragma once
#include <string>
#include <vector>

namespace engine {

// Background music and sound effects, read as assets. With SDL's dummy audio driver (tests,
// headless runs) the same code path runs without a sound device.
class Audio {
  public:
    static Audio& shared();

    // On the game's clock (headless runs, whose clock runs far ahead of any device) the device
    // only decodes: every sound plays, unheard, for its length of game time, on the channels a
    // device has, so that sounds end and channels free as they would on a phone. Chosen before
    // init; off by default.
    void playOnGameClock(bool on);

    // Opens the audio device; later calls are no-ops. Every call below works (and does
    // nothing audible) when the device could not be opened.
    bool init();
    void shutdown();

    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    // The music started last, whether it still plays or not; empty before any.
    std::string musicFile() const;
    void setMusicVolume(float volume);  // 0..1
    float musicVolume() const;

    void preloadEffect(const std::string& file);
    // Returns a handle for stopEffect, 0 when the effect cannot be played. Handles are never
    // reused. Pan runs from -1 (left) to 1 (right), gain from 0 to 1. The mixer has no rate
    // control: every effect plays at pitch 1.0 whatever is asked.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned handle);
    bool isEffectPlaying(unsigned handle) const;  // a paused effect still counts as playing
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);  // 0..1
    // The files of the effects playing now (paused ones too), in channel order.
    std::vector<std::string> playingEffects() const;

  private:
    Audio();
    struct State;
    State* state_;
};

}  // namespace engine
