#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
// Enough for every effect of a busy moment plus a looping background one.
constexpr int kEffectChannels = 32;

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

void setPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto side = [](float share) { return static_cast<Uint8>(255.0f * share + 0.5f); };
    // Centre is full volume on both sides, which also removes a pan left from an earlier play.
    Mix_SetPanning(channel, side(pan > 0 ? 1 - pan : 1), side(pan < 0 ? 1 + pan : 1));
}

// A sound playing on the game's clock: from when (game seconds) and for how long.
struct Voice {
    bool on = false;
    bool loop = false;
    double start = 0;
    double length = 0;
    double pausedAt = -1;  // game seconds it was paused at; below 0 when not paused

    bool playing(double now) const {
        if (!on) return false;
        if (loop || pausedAt >= 0) return true;
        return now - start < length;
    }
    void pause(double now) {
        if (on && pausedAt < 0) pausedAt = now;
    }
    void resume(double now) {
        if (pausedAt < 0) return;
        start += now - pausedAt;
        pausedAt = -1;
    }
};

}  // namespace

struct Audio::State {
    bool initTried = false;  // init ran since the last shutdown; its failure is logged once
    bool open = false;
    Mix_Music* music = nullptr;
    // The mixer streams music from these bytes while it plays, so they live as long as it.
    std::unique_ptr<std::string> musicBytes;
    std::string musicFile;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> effects;
    // Per mixer channel: the handle of the play last started there and its gain. A handle names
    // one play, so once a channel is reused an older handle no longer matches it.
    std::vector<unsigned> channelHandle;
    std::vector<float> channelGain;
    unsigned lastHandle = 0;  // kept across shutdown so handles are never reused
    std::vector<std::string> channelFile;
    // On the game's clock: the voices of the channels and of the music, and the game time,
    // which only goes forward (the clock may be set back).
    bool onGameClock = false;
    std::vector<Voice> channelVoice;
    Voice musicVoice;
    double gameTime = 0, lastClock = 0;
    bool clockRead = false;

    double now();
    bool channelPlaying(int channel);
    int freeChannel();
    double lengthOf(const Mix_Chunk* chunk) const;

    Mix_Chunk* effect(const std::string& file);
    bool loadMusic(const std::string& file);
    void freeMusic();
    int channelOf(unsigned handle) const;
};

Mix_Chunk* Audio::State::effect(const std::string& file) {
    if (auto found = effects.find(file); found != effects.end()) return found->second;
    std::string bytes;
    if (!readAsset(file, bytes)) {
        logf("Audio: sound effect %s not found", file.c_str());
        return nullptr;
    }
    // The effect is decoded whole, so the bytes may go once it is loaded. The mixer leaks its
    // own reader on some unreadable files, so it only borrows ours.
    SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = reader ? Mix_LoadWAV_RW(reader, 0) : nullptr;
    if (reader) SDL_RWclose(reader);
    if (!chunk) {
        logf("Audio: cannot load sound effect %s (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    effects.emplace(file, chunk);
    return chunk;
}

bool Audio::State::loadMusic(const std::string& file) {
    auto bytes = std::make_unique<std::string>();
    if (!readAsset(file, *bytes)) {
        logf("Audio: music %s not found", file.c_str());
        return false;
    }
    SDL_RWops* reader = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Music* loaded = reader ? Mix_LoadMUS_RW(reader, 1) : nullptr;
    if (!loaded) {
        logf("Audio: cannot load music %s (%s)", file.c_str(), Mix_GetError());
        return false;
    }
    freeMusic();
    music = loaded;
    musicBytes = std::move(bytes);
    musicFile = file;
    return true;
}

void Audio::State::freeMusic() {
    if (!music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
    musicBytes.reset();
    musicFile.clear();
}

double Audio::State::now() {
    const double clock = Clock::shared().now();
    if (clockRead && clock > lastClock) gameTime += clock - lastClock;
    lastClock = clock;
    clockRead = true;
    return gameTime;
}

bool Audio::State::channelPlaying(int channel) {
    if (onGameClock) return channelVoice[static_cast<size_t>(channel)].playing(now());
    return Mix_Playing(channel) != 0;
}

int Audio::State::freeChannel() {
    if (!onGameClock) return Mix_GroupAvailable(-1);
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (!channelPlaying(channel)) return channel;
    return -1;
}

double Audio::State::lengthOf(const Mix_Chunk* chunk) const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
}

int Audio::State::channelOf(unsigned handle) const {
    if (handle == 0) return -1;
    auto found = std::find(channelHandle.begin(), channelHandle.end(), handle);
    return found == channelHandle.end() ? -1 : static_cast<int>(found - channelHandle.begin());
}

// The state lives as long as the process: the singleton is reachable until exit and releases
// its mixer resources in shutdown, not in a destructor that would run after SDL is gone.
Audio::Audio() : state_(new State) {}

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

void Audio::playOnGameClock(bool on) {
    state_->onGameClock = on;
}

bool Audio::init() {
    State& s = *state_;
    if (s.initTried) return s.open;
    s.initTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logf(LogLevel::Info, "Audio: no sound device (%s); the game plays without sound",
             SDL_GetError());
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logf("Audio: no MP3 decoder (%s); MP3 files will not play", Mix_GetError());
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        logf(LogLevel::Info, "Audio: no sound device (%s); the game plays without sound",
             Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    s.channelHandle.assign(kEffectChannels, 0);
    s.channelGain.assign(kEffectChannels, 1.0f);
    s.channelFile.assign(kEffectChannels, {});
    s.channelVoice.assign(kEffectChannels, {});
    s.musicVoice = {};
    Mix_VolumeMusic(mixerVolume(s.musicVolume));
    s.open = true;
    return true;
}

void Audio::shutdown() {
    State& s = *state_;
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [file, chunk] : s.effects) Mix_FreeChunk(chunk);
        s.freeMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.effects.clear();
    s.channelHandle.clear();
    s.channelGain.clear();
    s.channelFile.clear();
    s.channelVoice.clear();
    s.musicVoice = {};
    s.open = false;
    s.initTried = false;
}

void Audio::playMusic(const std::string& file, bool loop) {
    State& s = *state_;
    if (!s.open) return;
    if ((!s.music || s.musicFile != file) && !s.loadMusic(file)) return;
    if (s.onGameClock) {
        // A length the decoder cannot tell plays until it is stopped.
        const double length = Mix_MusicDuration(s.music);
        s.musicVoice = {true, loop || length < 0, s.now(), length, -1};
        return;
    }
    if (Mix_PlayMusic(s.music, loop ? -1 : 1) != 0)
        logf("Audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
}

void Audio::stopMusic() {
    if (!state_->open) return;
    state_->musicVoice = {};
    if (!state_->onGameClock) Mix_HaltMusic();
}

void Audio::pauseMusic() {
    if (!state_->open) return;
    if (state_->onGameClock) {
        state_->musicVoice.pause(state_->now());
    } else {
        Mix_PauseMusic();
    }
}

void Audio::resumeMusic() {
    if (!state_->open) return;
    if (state_->onGameClock) {
        state_->musicVoice.resume(state_->now());
    } else {
        Mix_ResumeMusic();
    }
}

bool Audio::isMusicPlaying() const {
    const State& s = *state_;
    if (!s.open) return false;
    if (s.onGameClock) return s.musicVoice.pausedAt < 0 && s.musicVoice.playing(state_->now());
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

std::string Audio::musicFile() const {
    return state_->musicFile;
}

void Audio::setMusicVolume(float volume) {
    state_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (state_->open) Mix_VolumeMusic(mixerVolume(state_->musicVolume));
}

float Audio::musicVolume() const {
    return state_->musicVolume;
}

void Audio::preloadEffect(const std::string& file) {
    if (state_->open) state_->effect(file);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                           float gain) {
    State& s = *state_;
    if (!s.open) return 0;
    Mix_Chunk* chunk = s.effect(file);
    if (!chunk) return 0;
    // Picking the channel first lets volume and pan be set before the first sample plays.
    const int channel = s.freeChannel();
    if (channel < 0) {
        logf("Audio: all %d effect channels busy; %s not played", kEffectChannels, file.c_str());
        return 0;
    }
    gain = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, mixerVolume(gain * s.effectsVolume));
    setPan(channel, pan);
    if (s.onGameClock) {
        s.channelVoice[static_cast<size_t>(channel)] = {true, loop, s.now(), s.lengthOf(chunk), -1};
    } else if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logf("Audio: cannot play sound effect %s (%s)", file.c_str(), Mix_GetError());
        return 0;
    }
    if (++s.lastHandle == 0) ++s.lastHandle;
    s.channelHandle[channel] = s.lastHandle;
    s.channelGain[channel] = gain;
    s.channelFile[channel] = file;
    return s.lastHandle;
}

void Audio::stopEffect(unsigned handle) {
    const int channel = state_->channelOf(handle);
    if (channel < 0) return;
    if (state_->onGameClock) {
        state_->channelVoice[static_cast<size_t>(channel)] = {};
    } else {
        Mix_HaltChannel(channel);
    }
    state_->channelHandle[channel] = 0;
}

bool Audio::isEffectPlaying(unsigned handle) const {
    const int channel = state_->channelOf(handle);
    return channel >= 0 && state_->channelPlaying(channel);
}

void Audio::stopAllEffects() {
    State& s = *state_;
    if (!s.open) return;
    if (!s.onGameClock) Mix_HaltChannel(-1);
    std::fill(s.channelVoice.begin(), s.channelVoice.end(), Voice{});
    std::fill(s.channelHandle.begin(), s.channelHandle.end(), 0);
}

void Audio::pauseAllEffects() {
    State& s = *state_;
    if (!s.open) return;
    if (!s.onGameClock) Mix_Pause(-1);
    const double now = s.now();
    for (Voice& voice : s.channelVoice) voice.pause(now);
}

void Audio::resumeAllEffects() {
    State& s = *state_;
    if (!s.open) return;
    if (!s.onGameClock) Mix_Resume(-1);
    const double now = s.now();
    for (Voice& voice : s.channelVoice) voice.resume(now);
}

std::vector<std::string> Audio::playingEffects() const {
    std::vector<std::string> files;
    const State& s = *state_;
    for (int channel = 0; s.open && channel < kEffectChannels; ++channel)
        if (s.channelHandle[channel] != 0 && state_->channelPlaying(channel))
            files.push_back(s.channelFile[channel]);
    return files;
}

void Audio::setEffectsVolume(float volume) {
    State& s = *state_;
    s.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    for (size_t channel = 0; channel < s.channelGain.size(); ++channel)
        Mix_Volume(static_cast<int>(channel),
                   mixerVolume(s.channelGain[channel] * s.effectsVolume));
}

}  // namespace engine
