#pragma once
#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

// The test process's one JVM, started on first use with -Xcheck:jni and the test host class
// com.zentavo.FullActivity on its class path. The library's JNI_OnLoad has run, and the host
// class's native methods are bound to the functions of their JNI names in this program, as the
// VM binds them in the shared library.
class TestJvm {
  public:
    static TestJvm& shared();

    JNIEnv* env() const { return env_; }
    jclass host() const { return host_; }

    // Everything the VM printed since the last call; the checks of -Xcheck:jni print there.
    std::string takeOutput();

    // Calls a static void method of the host class (arguments as JNI takes them, no objects)
    // and fails the test if it threw.
    void call(const char* name, const char* signature, ...);
    // Same, for a method of one string argument.
    void call(const char* name, std::u16string_view text);
    // Has the host call one of its native callbacks, on this thread or on one of its own, with
    // the text (null: a null string) and the number for its arguments.
    void callback(const char* name, const char16_t* text, int value, bool fromOtherThread);
    // The host's record of calls, one a line, as its own UTF-8 bytes.
    std::string takeCalls();
    // Each native method the host class declares, as "name descriptor".
    std::vector<std::string> nativeMethods();
    bool threadAlive(const char* name);

  private:
    // A Java string made by the VM itself from UTF-16, independent of the library's conversion;
    // the caller deletes it (a test thread has no frame that would).
    jstring text(std::u16string_view units);
    TestJvm();
    void bindNatives();

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass host_ = nullptr;
};
