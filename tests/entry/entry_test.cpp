// The shared library as a phone runs it: a JVM with -Xcheck:jni loads it and runs its SDL_main
// on a Java thread, as SDL's Android glue does, and the test host class answers its calls on
// threads of its own. SDL's offscreen video driver stands in for the screen; events pushed into
// SDL stand in for the fingers and for the system's lifecycle. Nothing of the game is linked
// here: the library's exports are all the test sees of it.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/CheckedJvm.h"

namespace {

using namespace std::chrono_literals;

std::mutex outputMutex;
std::string sdlLog;  // the library's log lines, one a line

void captureSdlLog(void*, int, SDL_LogPriority, const char* message) {
    std::lock_guard<std::mutex> lock(outputMutex);
    sdlLog += message;
    sdlLog += '\n';
}

size_t logCount(const std::string& text) {
    std::lock_guard<std::mutex> lock(outputMutex);
    size_t count = 0;
    for (size_t at = sdlLog.find(text); at != std::string::npos; at = sdlLog.find(text, at + 1))
        ++count;
    return count;
}

// Waits until the library has logged the text `count` times in all.
bool logged(const std::string& text, size_t count = 1) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (logCount(text) < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// SDL's glue: the library's SDL_main, called on the Java thread that calls this.
jint JNICALL runMain(JNIEnv* env, jclass, jstring library) {
    const char* path = env->GetStringUTFChars(library, nullptr);
    void* loaded = path ? dlopen(path, RTLD_NOW | RTLD_NOLOAD) : nullptr;
    if (path) env->ReleaseStringUTFChars(library, path);
    auto* entry =
        loaded ? reinterpret_cast<int (*)(int, char**)>(dlsym(loaded, "SDL_main")) : nullptr;
    if (!entry) {
        ADD_FAILURE() << "the library is not loaded, or has no SDL_main";
        return -1;
    }
    char name[] = "fishing";
    char* argv[] = {name, nullptr};
    const int code = entry(1, argv);
    dlclose(loaded);
    return code;
}

// A pixel of the window's last frame, top-left origin.
struct Rgb {
    Uint8 r = 0, g = 0, b = 0;
    bool white() const { return r == 255 && g == 255 && b == 255; }
    bool sky() const { return b > 200 && b > r + 30; }
};

class PhoneEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Before the VM's threads exist: the preferences path follows XDG_DATA_HOME, and SDL
        // reads a relative asset name from the working folder as a phone reads its package.
        home_ =
            std::filesystem::temp_directory_path() / ("fishing-entry-" + std::to_string(getpid()));
        std::filesystem::remove_all(home_);
        storePath_ = home_ / "zentavo" / "fishing" / "store.sqlite";
        std::filesystem::create_directories(storePath_.parent_path());
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
        ASSERT_EQ(chdir(FISHING_ASSET_DIR), 0);
        SDL_LogSetOutputFunction(captureSdlLog, nullptr);
        startVm();
    }

    void TearDown() override { std::filesystem::remove_all(home_); }

    void startVm() {
        ASSERT_TRUE(checked_jvm::start(FISHING_ENTRY_HOST_JAR, &vm_, &env_));
        host_ = env_->FindClass("com/zentavo/FullActivity");
        glue_ = env_->FindClass("com/zentavo/EntryGlue");
        ASSERT_TRUE(host_ && glue_);
        JNINativeMethod native{const_cast<char*>("runMain"),
                               const_cast<char*>("(Ljava/lang/String;)I"),
                               reinterpret_cast<void*>(&runMain)};
        ASSERT_EQ(env_->RegisterNatives(glue_, &native, 1), JNI_OK);
    }

    // A static method of a class with one string argument, or none.
    void call(jclass type, const char* name, const char* text = nullptr) {
        jstring string = text ? env_->NewStringUTF(text) : nullptr;
        jmethodID method =
            env_->GetStaticMethodID(type, name, string ? "(Ljava/lang/String;)V" : "()V");
        ASSERT_NE(method, nullptr) << name;
        if (string)
            env_->CallStaticVoidMethod(type, method, string);
        else
            env_->CallStaticVoidMethod(type, method);
        EXPECT_FALSE(env_->ExceptionCheck()) << name << " threw";
        env_->ExceptionClear();
        if (string) env_->DeleteLocalRef(string);
    }

    std::string hostCalls() {
        jmethodID method = env_->GetStaticMethodID(host_, "takeCalls", "()[B");
        auto bytes = static_cast<jbyteArray>(env_->CallStaticObjectMethod(host_, method));
        if (env_->ExceptionCheck() || !bytes) {
            env_->ExceptionClear();
            ADD_FAILURE() << "takeCalls threw";
            return {};
        }
        std::string text(static_cast<size_t>(env_->GetArrayLength(bytes)), '\0');
        env_->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                                 reinterpret_cast<jbyte*>(text.data()));
        env_->DeleteLocalRef(bytes);
        return text;
    }

    int joinEntry(jlong millis) {
        jmethodID join = env_->GetStaticMethodID(glue_, "join", "(J)I");
        const jint code = env_->CallStaticIntMethod(glue_, join, millis);
        EXPECT_FALSE(env_->ExceptionCheck());
        return code;
    }

    static void pushApp(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // A short tap of one finger at a point of the screen, in shares of its width and height.
    static void tap(float x, float y) {
        for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.touchId = 1;
            event.tfinger.fingerId = 7;
            event.tfinger.x = x;
            event.tfinger.y = y;
            event.tfinger.pressure = 1;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    }

    // Sends the app to the background and, once the library says it is there (its frame loop
    // stopped, so nothing draws), reads two pixels of the frame it showed last: the top-left
    // corner and the middle.
    void lookInBackground(Rgb& corner, Rgb& middle) {
        pushApp(SDL_APP_WILLENTERBACKGROUND);
        ASSERT_TRUE(logged("KEB entered background", ++backgrounds_));
        SDL_Surface* frame = nullptr;
        for (Uint32 id = 1; id < 16 && !frame; ++id)
            if (SDL_Window* window = SDL_GetWindowFromID(id)) frame = SDL_GetWindowSurface(window);
        ASSERT_NE(frame, nullptr) << "no window";
        ASSERT_EQ(frame->format->BytesPerPixel, 4);
        auto at = [frame](int x, int y) {
            Rgb pixel;
            const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], frame->format, &pixel.r, &pixel.g,
                       &pixel.b);
            return pixel;
        };
        corner = at(2, 2);
        middle = at(frame->w / 2, frame->h / 2);
    }

    void backToForeground() {
        pushApp(SDL_APP_WILLENTERFOREGROUND);
        ASSERT_TRUE(logged("KEB entered foreground", backgrounds_));
    }

    // The stored values, through a connection of the test's own.
    std::string stored(const char* key) {
        sqlite3* db = nullptr;
        std::string value = "(none)";
        sqlite3_open_v2(storePath_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        if (select && sqlite3_step(select) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        sqlite3_finalize(select);
        sqlite3_close(db);
        return value;
    }

    // The terms were accepted in an earlier run, so the fishing screen opens on its intro.
    void storeAcceptedTerms() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath_.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value);"
                               "INSERT INTO kv VALUES ('saved_accept', 0, 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    std::filesystem::path home_, storePath_;
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass host_ = nullptr;
    jclass glue_ = nullptr;
    size_t backgrounds_ = 0;
};

TEST_F(PhoneEntryTest, TheHostsThreadRunsTheGameFromItsLogoToTheEndTheSystemGivesIt) {
    storeAcceptedTerms();
    call(host_, "reset");
    call(host_, "answer", "later");
    call(host_, "loadLibrary", FISHING_NATIVE_LIBRARY);  // its JNI_OnLoad runs
    call(glue_, "start", FISHING_NATIVE_LIBRARY);

    // The logo screen, then the fishing screen, each seen in a frame it showed.
    Rgb corner, middle;
    bool logoSeen = false, fishingSeen = false;
    for (int look = 0; look < 200 && !fishingSeen && !HasFatalFailure(); ++look) {
        ASSERT_TRUE(logged("display: "));
        lookInBackground(corner, middle);
        logoSeen = logoSeen || (corner.white() && !middle.white());
        fishingSeen = logoSeen && corner.sky();
        backToForeground();
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(logoSeen);
    ASSERT_TRUE(fishingSeen);
    EXPECT_TRUE(logged("display: 640x1136 pixels, unsafe edges 60 40 0 0"))
        << "the status bar and the home bar left out of the display's usable bounds";
    EXPECT_EQ(hostCalls().rfind("initPurchase\nrequestInterstitial\nrequestOffers", 0), 0u);

    // Two taps: the intro skipped, then a cast, counted in the store. A lock on the store holds
    // that write back; the background writes it once the lock is gone.
    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open(storePath_.c_str(), &lock), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    tap(0.5f, 0.5f);
    std::this_thread::sleep_for(400ms);
    tap(0.15f, 0.5f);
    EXPECT_TRUE(logged("written as soon as the file can be"));
    sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock);
    lookInBackground(corner, middle);
    EXPECT_EQ(stored("saved_num_plays"), "1");
    EXPECT_EQ(stored("saved_language"), "2") << "the preferred locale is French";

    // The system ends the app while it is in the background: the entry returns.
    pushApp(SDL_APP_TERMINATING);
    EXPECT_EQ(joinEntry(20'000), 0);
    EXPECT_TRUE(logged("KEB terminating"));
    EXPECT_EQ(checked_jvm::takeOutput(), "") << "the VM complained";
}

}  // namespace
