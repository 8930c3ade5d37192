/*
 * Checks that Utils plays music and effects as the saved switches and the chosen place demand. The
 * fixture writes small silent tracks into a temporary folder, so real files are loaded and played
 * without shipping any sound. Tests steer what can be found by pointing the asset reader at one
 * subfolder or another, and flip the switches through the key-value store. The outcome is read
 * from the shared audio object, because the return value of a music call tells the switch state
 * and not whether a track started.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/Utils.h"
#include "engine/Audio.h"
#include "engine/FolderAssetReader.h"
#include "engine/KeyValueStore.h"
#include "tests/data/FreshInstall.h"

namespace {

engine::Audio& audio() {
    return engine::Audio::shared();
}

// Appends the lowest bytes of the value, least significant first, as WAV headers need them: 8000
// (0x1F40) in four bytes becomes 40 1F 00 00.
void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Half a second of 16-bit mono silence.
std::string silentWav() {
    const uint32_t rate = 8000;
    // Half a second is 4000 samples of two bytes, which happens to equal the rate.
    const uint32_t dataBytes = rate;
    std::string wav = "RIFF";
    // The RIFF size leaves out the first eight bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    putLe(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2);  // PCM
    putLe(wav, 1, 2);  // mono
    putLe(wav, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree
    // with each other.
    putLe(wav, rate * 2, 4);
    putLe(wav, 2, 2);
    putLe(wav, 16, 2);
    wav += "data";
    putLe(wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

// About a second of silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each):
// zero side information decodes to silence.
std::string silentMp3() {
    std::string frame = "\xFF\xFB\x90\x64";
    // A frame's length includes its header, so 413 zero bytes follow the four above. 144 * 128000
    // / 44100 gives 417 when rounded down.
    frame.append(417 - frame.size(), '\0');
    std::string mp3;
    for (int i = 0; i < 40; ++i) mp3 += frame;
    return mp3;
}

class AudioTest : public FreshInstall {
  protected:
    void SetUp() override {
        FreshInstall::SetUp();
        // Must come before init, when SDL picks its driver. The final 0 leaves a driver already
        // set in the environment alone.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!audio().init()) GTEST_SKIP() << "no audio driver";
        for (const char* pair : {"sfo", "chn", "art"}) {
            std::filesystem::create_directory(tempDir() + pair);
            for (const char* track : {"1", "2"}) {
                // Gives each place its own folder with two tracks, such as sfo/music_sfo1.mp3, so
                // a test can offer one place's music and hide the others.
                writeTempFile(std::string(pair) + "/music_" + pair + track + ".mp3", silentMp3());
            }
        }
        writeTempFile("loop.wav", silentWav());
        writeTempFile("other.wav", silentWav());
        engine::FolderAssetReader::install({tempDir()});
    }
    void TearDown() override {
        audio().shutdown();
        FreshInstall::TearDown();
    }
    // Stores a switch the way the settings would hold it; the next call to Utils has to notice the
    // change.
    static void setSwitch(const char* key, bool on) {
        engine::KeyValueStore::shared().setBool(key, on);
        engine::KeyValueStore::shared().flush();
    }
};

TEST_F(AudioTest, MusicObeysItsSwitchAndPausesWhateverTheSwitch) {
    engine::FolderAssetReader::install({tempDir() + "sfo"});
    Utils* utils = Utils::sharedUtils();
    // Music and sound are on in a fresh installation: the calls report the switch state.
    EXPECT_TRUE(utils->playSound("sfx_none.mp3"));
    // No such track exists, and the answer is still true because the switch is on.
    EXPECT_TRUE(utils->playMusic("music_none.mp3", false));
    setSwitch("saved_music", false);
    EXPECT_FALSE(utils->playMusic("music_sfo1.mp3", true));
    EXPECT_FALSE(audio().isMusicPlaying());

    setSwitch("saved_music", true);
    EXPECT_TRUE(utils->playMusic("music_sfo1.mp3", true));
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);

    // Turned off while the track plays: stopMusic must still silence it, and here it answers true.
    setSwitch("saved_music", false);
    EXPECT_TRUE(utils->stopMusic());
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(AudioTest, LevelMusicPicksATrackOfThePlace) {
    struct Case {
        int place;
        const char* pair;
        const char* wrongPair;
    };
    // Places 1 and 2 have their own music; 3 and the others tried here, 7 and 0, get the "art"
    // pair.
    const Case cases[] = {{1, "sfo", "chn"},
                          {2, "chn", "art"},
                          {3, "art", "sfo"},
                          {7, "art", "chn"},
                          {0, "art", "sfo"}};
    Utils* utils = Utils::sharedUtils();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // A fresh mixer holds no loaded track, so only files found now can play.
        audio().shutdown();
        ASSERT_TRUE(audio().init());
        engine::FolderAssetReader::install({tempDir() + c.wrongPair});
        // The track is drawn anew on each call, so one try could miss a fault in the other track.
        // With an even draw, eight calls miss a given track once in 256 runs.
        for (int draw = 0; draw < 8; ++draw) {
            utils->playLevelMusic(c.place, true);
            EXPECT_FALSE(audio().isMusicPlaying()) << "another place's tracks are not used";
        }
        engine::FolderAssetReader::install({tempDir() + c.pair});
        for (int draw = 0; draw < 8; ++draw) {
            EXPECT_TRUE(utils->playLevelMusic(c.place, true));
            EXPECT_TRUE(audio().isMusicPlaying()) << "both tracks of the place exist";
        }
    }
}

TEST_F(AudioTest, OneBackgroundEffectAtATime) {
    Utils* utils = Utils::sharedUtils();
    const int first = utils->playSoundBackground("loop.wav");
    // Ids of playing effects start at 1, which leaves 0 free to mean that nothing plays.
    ASSERT_GE(first, 1);
    EXPECT_EQ(utils->bgSoundId, first);
    EXPECT_TRUE(audio().isEffectPlaying(first));

    const int second = utils->playSoundBackground("other.wav");
    ASSERT_GE(second, 1);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio().isEffectPlaying(first)) << "the previous loop is stopped";
    EXPECT_TRUE(audio().isEffectPlaying(second));

    setSwitch("saved_sound", false);
    // With the switch off, the call starts nothing but still stops the loop that was running and
    // clears its id.
    EXPECT_EQ(utils->playSoundBackground("loop.wav"), 0);
    EXPECT_EQ(utils->bgSoundId, 0);
    EXPECT_FALSE(audio().isEffectPlaying(second));
    EXPECT_FALSE(utils->playSound("loop.wav"));

    setSwitch("saved_sound", true);
    const int third = utils->playSoundBackground("loop.wav");
    // Answers the id of the loop it stopped; a second call finds none and answers 0.
    EXPECT_EQ(utils->stopSoundBackground(), third);
    EXPECT_FALSE(audio().isEffectPlaying(third));
    EXPECT_EQ(utils->bgSoundId, 0);
    EXPECT_EQ(utils->stopSoundBackground(), 0);
}

}  // namespace
