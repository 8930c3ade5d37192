// The generated content as the game meets it: every sound decodes with the mixer, unclipped, and
// lasts what its moment allows, every language file parses with the game's line rules and carries
// every text id with the English placeholders, the label fonts can draw every text of the
// languages they serve, and a second run of the generator writes the same bytes as the build's.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cmath>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/BuildSettings.h"
#include "data/LocalizedTable.h"
#include "data/TextPattern.h"

namespace {

namespace fs = std::filesystem;

const std::string kAssets = FISHING_ASSET_DIR;

std::string readPath(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string readFile(const std::string& name) {
    return readPath(fs::path(kAssets) / name);
}

bool fileExists(const std::string& name) {
    return std::ifstream(kAssets + "/" + name, std::ios::binary).good();
}

// --- sounds --------------------------------------------------------------------------------------

struct SoundCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

const SoundCase kSounds[] = {
    {"sfx_bomb.mp3", 0.3, 3.5},
    {"sfx_bonus.mp3", 0.1, 3.5},
    {"sfx_bubble1.mp3", 0.05, 3.5},
    {"sfx_bubble2.mp3", 0.05, 3.5},
    {"sfx_bubble3.mp3", 0.05, 3.5},
    {"sfx_bubble4.mp3", 0.05, 3.5},
    {"sfx_chimes.mp3", 0.1, 3.5},
    {"sfx_dice.mp3", 0.05, 3.5},
    {"sfx_ding1.mp3", 0.1, 3.5},
    {"sfx_ding2.mp3", 0.1, 3.5},
    {"sfx_ding3.mp3", 0.1, 3.5},
    {"sfx_ding4.mp3", 0.1, 3.5},
    {"sfx_dong.mp3", 0.1, 3.5},
    {"sfx_fish.mp3", 0.05, 3.5},
    {"sfx_flash.mp3", 0.1, 3.5},
    {"sfx_malus.mp3", 0.1, 3.5},
    {"sfx_menu_close.mp3", 0.05, 1.0},
    {"sfx_menu_open.mp3", 0.05, 1.0},
    {"sfx_new.mp3", 0.1, 3.5},
    {"sfx_push_button.mp3", 0.02, 0.5},
    {"sfx_rank1.mp3", 0.1, 3.5},
    {"sfx_rank2.mp3", 0.1, 3.5},
    {"sfx_rank3.mp3", 0.1, 3.5},
    {"sfx_splash.mp3", 0.1, 3.5},
    // The cast's splash follows its start sound 1.1 s after the tap.
    {"sfx_start.mp3", 0.3, 1.3},
    {"sfx_up_100.mp3", 0.1, 3.5},
    {"sfx_up_200.mp3", 0.1, 3.5},
    {"sfx_up_300.mp3", 0.1, 3.5},
    {"sfx_up_400.mp3", 0.1, 3.5},
    {"sfx_up_500.mp3", 0.1, 3.5},
    {"sfx_water_deep.mp3", 1.0, 8.0},
    {"sfx_water_down.mp3", 1.0, 8.0},
    {"sfx_water.mp3", 0.1, 3.5},
    // The place music replaces these two 7 s after they start; the jingle fills that time.
    {"music_win.mp3", 6.5, 7.0},
    {"music_mega.mp3", 6.0, 7.0},
    {"music_sfo1.mp3", 20.0, 40.0},
    {"music_sfo2.mp3", 20.0, 40.0},
    {"music_chn1.mp3", 20.0, 40.0},
    {"music_chn2.mp3", 20.0, 40.0},
    {"music_art1.mp3", 20.0, 40.0},
    {"music_art2.mp3", 20.0, 40.0},
};

// An ID3 tag, or an MPEG-1 Layer III frame header at 44.1 kHz.
bool startsLikeMp3(const std::string& bytes) {
    if (bytes.size() < 4) return false;
    if (bytes.compare(0, 3, "ID3") == 0) return true;
    const auto b = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
    const bool sync = b(0) == 0xFF && (b(1) & 0xE0) == 0xE0;
    const bool mpeg1Layer3 = (b(1) & 0x1E) == 0x1A;
    const bool rate44100 = ((b(2) >> 2) & 0x03) == 0;
    return sync && mpeg1Layer3 && rate44100;
}

class SoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&rate_, &format, &channels_), 0);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The interleaved samples as the mixer decodes the file; empty when it cannot.
    std::vector<Sint16> decode(const char* file) {
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets + "/" + file).c_str());
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (!chunk) return {};
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        std::vector<Sint16> pcm(samples, samples + chunk->alen / sizeof(Sint16));
        Mix_FreeChunk(chunk);
        return pcm;
    }
    double seconds(const std::vector<Sint16>& pcm) const {
        return double(pcm.size()) / channels_ / rate_;
    }
    int rate_ = 0;
    int channels_ = 0;
};

bool clipped(Sint16 s) {
    return s >= 32767 || s <= -32767;
}

TEST_F(SoundsTest, EverySoundDecodesUnclippedAndFitsItsMoment) {
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.file);
        EXPECT_TRUE(startsLikeMp3(readFile(sound.file).substr(0, 4)));
        const std::vector<Sint16> pcm = decode(sound.file);
        EXPECT_GE(seconds(pcm), sound.minSeconds);
        EXPECT_LE(seconds(pcm), sound.maxSeconds);
        const bool audible =
            std::any_of(pcm.begin(), pcm.end(), [](Sint16 s) { return s > 1000 || s < -1000; });
        EXPECT_TRUE(audible);
        EXPECT_EQ(std::count_if(pcm.begin(), pcm.end(), clipped), 0);
    }
}

// Level in dB below full scale of each 50 ms stretch.
std::vector<double> levelsPer50ms(const std::vector<Sint16>& pcm, int rate, int channels) {
    const size_t window = size_t(rate / 20) * channels;
    std::vector<double> levels;
    for (size_t start = 0; start + window <= pcm.size(); start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i) sum += double(pcm[i]) * pcm[i];
        levels.push_back(10 * std::log10(sum / window / (32768.0 * 32768.0) + 1e-12));
    }
    return levels;
}

// The jingle and the Mega Fish piece play once; the place music cuts in 7 s after they start.
// Each must still sound near then (no long silence before the place music) and must have rung
// out before it (not be cut mid-phrase).
TEST_F(SoundsTest, MusicPlayedOnceRingsOutJustBeforeThePlaceMusic) {
    for (const char* file : {"music_win.mp3", "music_mega.mp3"}) {
        SCOPED_TRACE(file);
        const std::vector<double> levels = levelsPer50ms(decode(file), rate_, channels_);
        ASSERT_FALSE(levels.empty());
        const auto lastAudible =
            std::find_if(levels.rbegin(), levels.rend(), [](double dB) { return dB > -40; });
        const double audibleUntil = (levels.rend() - lastAudible) * 0.05;
        EXPECT_GE(audibleUntil, 6.0);
        EXPECT_LE(audibleUntil, 6.9);
        EXPECT_LT(levels.back(), -60);
    }
}

// --- language files ------------------------------------------------------------------------------

// Every text id that the game's code looks up.
const char* const kTextIds[] = {
    "0101", "0102", "0103", "0104", "0105", "0106", "0107", "0108", "0130", "0131", "0132", "0134",
    "0136", "0137", "0138", "0151", "0152", "0153", "0154", "0170", "0171", "0172", "0173", "0174",
    "0175", "0176", "0177", "0181", "0182", "0206", "0210", "0211", "0212", "0220", "0221", "0222",
    "0223", "0224", "0230", "0231", "0232", "0233", "0240", "0241", "0242", "0243", "0244", "0245",
    "0251", "0252", "0305", "0307", "0308", "0309", "0310", "0311", "0312", "0313", "0501", "0502",
    "0503", "0504", "0505", "0506", "0507", "0508", "0509", "0510", "0511", "0512", "0513", "0514",
};

const char* const kLanguages[] = {"en", "fr", "it", "de", "es", "ru", "pt", "ar"};

// The printf conversions of a text, in order ("%%" is not one).
std::vector<std::string> placeholders(const std::string& text) {
    auto isAny = [](char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; };
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        while (j < text.size() && isAny(text[j], "-+ #0")) ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        if (j < text.size() && text[j] == '.') {
            ++j;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        }
        while (j < text.size() && isAny(text[j], "hlz")) ++j;
        if (j >= text.size() || !isAny(text[j], "diouxXeEfFgGcsp%")) continue;
        std::string conversion = text.substr(i, j - i + 1);
        if (conversion != "%%") found.push_back(conversion);
        i = j;
    }
    return found;
}

// The language file as the game reads it.
LocalizedTable languageTable(const std::string& code) {
    LocalizedTable table;
    parseLocalizedFile(readFile("Localized_" + code), table);
    return table;
}

TEST(LanguageFilesTest, EveryLanguageHoldsEveryIdWithTheEnglishPlaceholders) {
    const auto english = languageTable("en");
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(fileExists(std::string("Localized_") + code));
        const auto table = languageTable(code);
        for (const char* id : kTextIds) {
            EXPECT_TRUE(table.contains(id)) << "id " << id;
            if (!table.contains(id)) continue;
            EXPECT_FALSE(table.at(id).empty()) << "id " << id;
            EXPECT_EQ(placeholders(table.at(id)), placeholders(english.at(id))) << "id " << id;
        }
    }
}

// The texts that hold a number put a word beside it only when the word reads the same for every
// number: a unit. A counted noun, whose form would follow the number ("1 FISCH", "2 FISCHE";
// Russian "1 РЫБА", "3 РЫБЫ", "5 РЫБ"), stands before a colon instead ("FISCHE: %d"). In all
// eight languages a counted noun follows its number, so the word after the number is the one
// to check. English keeps the texts the game's design quotes; its FISH is the same for every
// number.
const std::map<std::string, std::set<std::string>> kWordsBesideANumber = {
    {"en", {"M", "FISH", "$/MIN", "m", "coins", "Coins"}},
    {"fr", {"M", "$/MIN", "m"}},
    {"it", {"M", "$/MIN", "m"}},
    {"de", {"M", "$/MIN", "m"}},
    {"es", {"M", "$/MIN", "m"}},
    {"ru", {"М", "$/МИН", "м"}},
    {"pt", {"M", "$/MIN", "m"}},
    {"ar", {"م", "$/دقيقة"}},
};

// The blanks that may join a number to the next word (French texts use no-break spaces).
size_t blankLength(const std::string& text, size_t at) {
    if (text.compare(at, 1, " ") == 0) return 1;
    if (text.compare(at, 2, "\u00a0") == 0) return 2;
    return 0;
}

// The word joined by blanks to the number that ends at `end`, or "" when a sign, a line break
// or the end of the text comes first.
std::string wordAfter(const std::string& text, size_t end) {
    size_t start = end;
    while (size_t blank = blankLength(text, start)) start += blank;
    size_t stop = start;
    while (stop < text.size() && text[stop] != '\n' && !blankLength(text, stop) &&
           !std::strchr("!?:;,.", text[stop])) {
        ++stop;
    }
    return text.substr(start, stop - start);
}

TEST(LanguageFilesTest, ANumberStandsOnlyBesideWordsThatReadTheSameForEveryNumber) {
    const char* const numbers[] = {"1", "2", "3", "5", "21", "1000000"};
    for (const char* code : kLanguages) {
        const auto& allowed = kWordsBesideANumber.at(code);
        for (const auto& [id, text] : languageTable(code)) {
            if (placeholders(text).empty()) continue;
            for (const std::string number : numbers) {
                SCOPED_TRACE(std::string(code) + " id " + id + " with " + number);
                const std::string filled = fillPlaceholders(text, {number, number, number});
                size_t found = 0;
                for (size_t at = filled.find(number); at != std::string::npos;
                     at = filled.find(number, at + number.size())) {
                    const std::string word = wordAfter(filled, at + number.size());
                    EXPECT_TRUE(word.empty() || allowed.contains(word)) << '"' << filled << '"';
                    ++found;
                }
                EXPECT_EQ(found, placeholders(text).size());
            }
        }
    }
}

// Where a line may not break: in French before ":", ";", "!", "?" and "»" and after "«", and in
// every language but English (whose texts stay as the design quotes them) between a label's
// colon and its number.
TEST(LanguageFilesTest, NoBreakSpacesStandWhereALineMustNotBreak) {
    for (const char* code : kLanguages) {
        const bool french = std::string(code) == "fr", english = std::string(code) == "en";
        for (const auto& [id, text] : languageTable(code)) {
            SCOPED_TRACE(std::string(code) + " id " + id + " \"" + text + "\"");
            for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
                const std::string after = text.substr(at + 1, 2);
                EXPECT_FALSE(french && after.find_first_of(":;!?") == 0) << "a blank before a sign";
                EXPECT_FALSE(french && after == "\u00bb") << "a blank before \u00bb";
                EXPECT_FALSE(french && at >= 2 && text.compare(at - 2, 2, "\u00ab") == 0)
                    << "a blank after \u00ab";
                const bool number = after[0] == '%' || (after[0] == '+' && after[1] == '%');
                EXPECT_FALSE(!english && at > 0 && text[at - 1] == ':' && number)
                    << "a blank between a colon and its number";
            }
        }
    }
}

TEST(LanguageFilesTest, LegalAddressesAreTheBuildsHostInEveryLanguage) {
    const std::string host = buildSettings::legalHost;
    EXPECT_EQ(host.rfind("https://", 0), 0u);
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        const auto table = languageTable(code);
        EXPECT_EQ(table.at("0309"), host + "/privacy/privacy.html");
        EXPECT_EQ(table.at("0311"), host + "/legal/terms.html");
    }
}

// --- fonts ---------------------------------------------------------------------------------------

std::set<Uint32> codePoints(const std::string& utf8) {
    std::set<Uint32> points;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        Uint32 point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (point != '\n') points.insert(point);
        i += length;
    }
    return points;
}

std::set<Uint32> textsOf(const std::vector<std::string>& codes) {
    std::set<Uint32> points;
    for (const std::string& code : codes) {
        for (const auto& [id, text] : languageTable(code)) {
            const auto more = codePoints(text);
            points.insert(more.begin(), more.end());
        }
    }
    return points;
}

TEST(FontsTest, EachFontDrawsEveryTextOfItsLanguages) {
    const std::vector<std::string> european = {"en", "fr", "it", "de", "es", "ru", "pt"};
    const struct {
        const char* file;
        std::vector<std::string> languages;
    } cases[] = {
        {"fonts/foo.ttf", european},
        {"fonts/Blogger_Sans.otf", european},
        {"fonts/A_Nefel_Botan.ttf", {"ar", "en", "ru"}},
    };
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const auto& font : cases) {
        SCOPED_TRACE(font.file);
        TTF_Font* face = TTF_OpenFont((kAssets + "/" + font.file).c_str(), 24);
        ASSERT_NE(face, nullptr) << TTF_GetError();
        std::vector<Uint32> missing;
        for (Uint32 point : textsOf(font.languages)) {
            if (!TTF_GlyphIsProvided32(face, point)) missing.push_back(point);
        }
        EXPECT_TRUE(missing.empty()) << missing.size() << " characters, first U+" << std::hex
                                     << (missing.empty() ? 0 : missing.front());
        TTF_CloseFont(face);
    }
    TTF_Quit();
}

// --- determinism ---------------------------------------------------------------------------------

// Runs a program with the given arguments (no shell) and answers its exit status.
int run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContentGeneratorTest, ASecondRunWritesTheBuildsFilesByteForByte) {
    const fs::path source = fs::path(FISHING_TEST_DATA_DIR).parent_path().parent_path();
    const std::string host = buildSettings::legalHost;
    const fs::path out =
        fs::temp_directory_path() / ("content-determinism-" + std::to_string(::getpid()));
    fs::remove_all(out);
    ASSERT_EQ(run({"/usr/bin/python3", (source / "tools/content/generate.py").string(), "--out",
                   out.string(), "--legal-host", host}),
              0);
    std::vector<std::string> files = {"fish.csv", "fonts/foo.ttf", "fonts/Blogger_Sans.otf",
                                      "fonts/A_Nefel_Botan.ttf"};
    for (const SoundCase& sound : kSounds) files.push_back(sound.file);
    for (const char* code : kLanguages) files.push_back(std::string("Localized_") + code);
    for (const std::string& file : files) {
        EXPECT_TRUE(readPath(out / file) == readFile(file))
            << file
            << " differs from the build's copy (rebuild the assets after editing tools/content)";
    }
    fs::remove_all(out);
}

}  // namespace
