/*
 * Exercises the shared Audio object with a generated one-second WAV file and SDL's dummy driver,
 * so no sound hardware is needed. The base fixture writes the file into a temporary folder,
 * installs that folder as the asset source, collects log lines and opens the device; the tests
 * then check handles, playing states and the number of lines logged. A second fixture puts
 * playback on a virtual clock, so that the ends of sounds are reached by advancing time rather
 * than by waiting. Audio outlives each test, so what a test changes there has to be put back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/FolderAssetReader.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Audio;

// Puts the lowest byte first, whatever the machine's own order: the 16-bit value -2000, which is
// 0xF830, is written as 30 F8.
template <typename T>
void writeLittleEndian(std::ofstream& out, T value) {
    for (size_t byte = 0; byte < sizeof(T); ++byte) out.put(static_cast<char>(value >> (8 * byte)));
}

// A mono 16-bit PCM file of a quiet square wave.
void writeWav(const fs::path& path, int sampleRate, int frames) {
    std::ofstream out(path, std::ios::binary);
    // Two bytes for each mono frame: 22050 frames make 44100 bytes, one second at 22050 Hz.
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own field and the tag before it. The 36 is "WAVE" (4), the
    // format chunk with its header (24) and the data chunk's header (8).
    writeLittleEndian<uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    writeLittleEndian<uint32_t>(out, 16);
    writeLittleEndian<uint16_t>(out, 1);  // PCM
    writeLittleEndian<uint16_t>(out, 1);  // mono
    writeLittleEndian<uint32_t>(out, sampleRate);
    // Bytes per second, followed by bytes per frame and bits per sample; these must agree with the
    // 16-bit mono samples below.
    writeLittleEndian<uint32_t>(out, sampleRate * 2);
    writeLittleEndian<uint16_t>(out, 2);
    writeLittleEndian<uint16_t>(out, 16);
    out.write("data", 4);
    writeLittleEndian<uint32_t>(out, dataBytes);
    // The sign flips every 50 frames, so one wave takes 100 frames, or 220.5 Hz at a rate of
    // 22050.
    for (int frame = 0; frame < frames; ++frame)
        writeLittleEndian<int16_t>(out, (frame / 50) % 2 ? 2000 : -2000);
}

// Opens the shared Audio afresh for each test and closes it afterwards. Tests read logLines_ to
// see what was reported, and an empty list means nothing was.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before init, because SDL reads the driver's name from the environment when it opens
        // audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("audio_test_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        writeWav(dir_ / "blip.wav", 22050, 22050);
        engine::FolderAssetReader::install({dir_.string()});
        previousSink_ =
            engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        ASSERT_TRUE(audio().init());
    }

    void TearDown() override {
        // Audio closes while the sink is still in place. The sink must then be replaced, as it
        // captures this fixture, which is about to be destroyed.
        audio().shutdown();
        engine::setLogSink(std::move(previousSink_));
        engine::setAssetReader(nullptr);
        // Undoes the driver name set by the test without a device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::remove_all(dir_);
    }

    static Audio& audio() { return Audio::shared(); }

    fs::path dir_;
    engine::LogSink previousSink_;
    std::vector<std::string> logLines_;
};

TEST_F(AudioTest, EffectsGetFreshHandlesAndStopOneByOne) {
    // Looped, so that only a stop can end the effects while the test looks at them.
    const unsigned first = audio().playEffect("blip.wav", true);
    const unsigned second = audio().playEffect("blip.wav", true, 1.0f, -0.5f, 0.5f);
    ASSERT_NE(first, 0u);
    EXPECT_GT(second, first);
    EXPECT_TRUE(audio().isEffectPlaying(first));
    EXPECT_TRUE(audio().isEffectPlaying(second));

    audio().stopEffect(first);
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_TRUE(audio().isEffectPlaying(second));

    audio().stopAllEffects();
    EXPECT_FALSE(audio().isEffectPlaying(second));
    EXPECT_TRUE(logLines_.empty());
}

// A handle names one play, not a channel: stopping the old handle again must not silence the sound
// that now uses the same channel.
TEST_F(AudioTest, StaleHandleLeavesTheNewerEffectOnItsChannelAlone) {
    const unsigned old = audio().playEffect("blip.wav", true);
    audio().stopEffect(old);
    // The freed channel is the first free one, so the next play takes it over.
    const unsigned newer = audio().playEffect("blip.wav", true);
    ASSERT_NE(newer, 0u);

    audio().stopEffect(old);
    EXPECT_FALSE(audio().isEffectPlaying(old));
    EXPECT_TRUE(audio().isEffectPlaying(newer));
}

// Handle numbering carries on across shutdown and init, so a handle kept from before the reopening
// cannot match a later play.
TEST_F(AudioTest, HandlesAreNotReusedAfterTheDeviceReopens) {
    audio().preloadEffect("blip.wav");
    const unsigned before = audio().playEffect("blip.wav", true);
    audio().shutdown();
    ASSERT_TRUE(audio().init());
    const unsigned after = audio().playEffect("blip.wav", true);
    EXPECT_GT(after, before);
    EXPECT_FALSE(audio().isEffectPlaying(before));
}

TEST_F(AudioTest, MissingFilesLogOneLineAndPlayNothing) {
    EXPECT_EQ(audio().playEffect("no_such_effect.mp3"), 0u);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("no_such_effect.mp3"), std::string::npos);

    audio().playMusic("no_such_music.mp3", true);
    // An assertion rather than an expectation, as the next line indexes the second entry.
    ASSERT_EQ(logLines_.size(), 2u);
    EXPECT_NE(logLines_[1].find("no_such_music.mp3"), std::string::npos);
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(AudioTest, BrokenFileLogsAndPlaysNothing) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is played.
    std::ofstream(dir_ / "broken.wav") << "not a sound";
    EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
    audio().playMusic("broken.wav", true);
    EXPECT_FALSE(audio().isMusicPlaying());
    ASSERT_EQ(logLines_.size(), 2u);
    EXPECT_NE(logLines_[0].find("broken.wav"), std::string::npos);
    EXPECT_NE(logLines_[1].find("broken.wav"), std::string::npos);
}

TEST_F(AudioTest, MusicPausesResumesAndStops) {
    audio().playMusic("blip.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());

    // Pausing with no music playing must leave nothing behind that would hold back the next start.
    audio().pauseMusic();
    audio().playMusic("blip.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying()) << "a new start must not stay paused";
}

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
    audio().setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);
    audio().setMusicVolume(4.0f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
    audio().setMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    // Back to full volume for the tests that follow, since they use the same Audio object.
    audio().setMusicVolume(1.0f);
}

TEST_F(AudioTest, WithoutADeviceEveryCallIsASilentNoOp) {
    audio().shutdown();
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(audio().init());
    // The second failure must add no line, so repeated attempts do not fill the log.
    EXPECT_FALSE(audio().init());
    EXPECT_EQ(logLines_.size(), 1u) << "the missing device is reported once";

    EXPECT_EQ(audio().playEffect("blip.wav"), 0u);
    audio().preloadEffect("blip.wav");
    audio().playMusic("blip.wav", true);
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().pauseMusic();
    audio().resumeMusic();
    audio().stopMusic();
    audio().stopEffect(1);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    audio().setEffectsVolume(0.5f);
    // Still only the line from init: none of the calls above logged anything.
    EXPECT_EQ(logLines_.size(), 1u);
}

// On the game's clock a sound plays for its length of game time, however fast that time runs:
// channels free as they would on a phone, loops and paused sounds hold theirs, and setting the
// clock back does not start anything again.
class GameClockAudioTest : public AudioTest {
  protected:
    // The mode is switched while the device is closed, then the base class opens it. TearDown
    // mirrors this, closing the device before it leaves the game clock and returns to real time.
    void SetUp() override {
        engine::Clock::shared().useVirtual(1000);
        audio().shutdown();
        audio().playOnGameClock(true);
        AudioTest::SetUp();
    }
    void TearDown() override {
        AudioTest::TearDown();
        audio().playOnGameClock(false);
        engine::Clock::shared().useReal();
    }
    static void pass(double seconds) { engine::Clock::shared().advance(seconds); }
};

TEST_F(GameClockAudioTest, AnEffectEndsWhenItsLengthHasPassed) {
    const unsigned blip = audio().playEffect("blip.wav");  // one second long
    ASSERT_NE(blip, 0u);
    pass(0.99);
    EXPECT_TRUE(audio().isEffectPlaying(blip));
    EXPECT_EQ(audio().playingEffects(), std::vector<std::string>{"blip.wav"});
    // Now 1.01 seconds have passed, just over the sound's length.
    pass(0.02);
    EXPECT_FALSE(audio().isEffectPlaying(blip));
    EXPECT_TRUE(audio().playingEffects().empty());
}

TEST_F(GameClockAudioTest, BusyChannelsFreeAsTheirSoundsEnd) {
    std::vector<unsigned> plays;
    // Fills all 32 effect channels; the clock stands still meanwhile, so none of them frees itself
    // before the next play is refused.
    for (int i = 0; i < 32; ++i) plays.push_back(audio().playEffect("blip.wav"));
    EXPECT_EQ(std::count(plays.begin(), plays.end(), 0u), 0);
    EXPECT_EQ(audio().playEffect("blip.wav"), 0u) << "every channel is busy";
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("effect channels busy"), std::string::npos);
    pass(1.01);
    EXPECT_NE(audio().playEffect("blip.wav"), 0u) << "a second later they are free again";
}

TEST_F(GameClockAudioTest, LoopsAndPausedSoundsHoldTheirTime) {
    const unsigned loop = audio().playEffect("blip.wav", true);
    const unsigned once = audio().playEffect("blip.wav");
    audio().playMusic("blip.wav", false);
    pass(0.5);
    audio().pauseAllEffects();
    audio().pauseMusic();
    // A minute that must not count for the paused sounds: they have played 0.5 seconds of their
    // one second and keep the rest.
    pass(60);
    audio().resumeAllEffects();
    audio().resumeMusic();
    EXPECT_TRUE(audio().isEffectPlaying(once));
    EXPECT_TRUE(audio().isMusicPlaying());
    engine::Clock::shared().useVirtual(500);  // set back: no time passes
    EXPECT_TRUE(audio().isEffectPlaying(once));
    // 0.5 seconds before the pause and 0.6 now make 1.1, past the end of the two sounds played
    // once, while the looped effect goes on.
    pass(0.6);
    EXPECT_FALSE(audio().isEffectPlaying(once));
    EXPECT_FALSE(audio().isMusicPlaying()) << "played once, it is over";
    EXPECT_TRUE(audio().isEffectPlaying(loop));
    audio().playMusic("blip.wav", true);
    pass(3600);
    EXPECT_TRUE(audio().isMusicPlaying());
}

}  // namespace
