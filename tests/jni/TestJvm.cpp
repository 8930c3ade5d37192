/*
 * Drives a Java host class from C++ tests and turns any Java exception into a test failure. The
 * constructor starts the VM, keeps a global reference to the host class, runs JNI_OnLoad and then
 * binds the native methods the host itself lists, in that order, because each step uses the one
 * before. After that, calls go out through static Java methods, and what the host recorded comes
 * back as bytes or strings. Helpers clear a pending exception after a call, since most JNI
 * functions may not be used while one is pending.
 */
#include "tests/jni/TestJvm.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdarg>

#include "tests/support/CheckedJvm.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// The description is printed by the VM, so the stack trace goes to the VM's output while the
// failure only names the step.
void failOnException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "the host threw during " << during;
}

// Cuts the first word off `rest`: "name (I)V" returns "name" and leaves "(I)V". Without a space
// the whole text is returned and `rest` becomes empty.
std::string split(std::string& rest) {
    const size_t space = rest.find(' ');
    std::string first = rest.substr(0, space);
    rest = space == std::string::npos ? "" : rest.substr(space + 1);
    return first;
}

}  // namespace

TestJvm& TestJvm::shared() {
    // Allocated and not deleted, so no destructor runs at process exit, when the VM may already be
    // shutting down.
    static TestJvm* jvm = new TestJvm();
    return *jvm;
}

TestJvm::TestJvm() {
    if (!checked_jvm::start(FISHING_JNI_HOST_JAR, &vm_, &env_)) {
        ADD_FAILURE() << "no JVM could be started";
        return;
    }
    jclass local = env_->FindClass("com/zentavo/FullActivity");
    failOnException(env_, "FindClass");
    // A local reference is valid only on its own thread and until its frame ends; the global one
    // lasts as long as this object.
    host_ = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
    // Called by hand because the library is linked into this program, so no System.loadLibrary
    // runs it.
    EXPECT_EQ(JNI_OnLoad(vm_, nullptr), JNI_VERSION_1_6);
    bindNatives();
}

void TestJvm::bindNatives() {
    // A null name opens the running program itself, so dlsym finds only symbols the executable
    // exports.
    void* program = dlopen(nullptr, RTLD_NOW);
    for (std::string method : nativeMethods()) {
        const std::string name = split(method);
        // Plain joining gives the right JNI symbol only for names without an underscore, which JNI
        // would escape, and for natives that are not overloaded.
        const std::string symbol = "Java_com_zentavo_FullActivity_" + name;
        void* function = dlsym(program, symbol.c_str());
        ASSERT_NE(function, nullptr) << symbol << " is not in the library";
        // `split` has cut the name off `method`, so what is left is the descriptor. The casts are
        // there because the struct's fields are not const.
        JNINativeMethod native{const_cast<char*>(name.c_str()), const_cast<char*>(method.c_str()),
                               function};
        EXPECT_EQ(env_->RegisterNatives(host_, &native, 1), JNI_OK) << symbol;
        failOnException(env_, symbol.c_str());
    }
}

std::string TestJvm::takeOutput() {
    return checked_jvm::takeOutput();
}

void TestJvm::call(const char* name, const char* signature, ...) {
    jmethodID method = env_->GetStaticMethodID(host_, name, signature);
    failOnException(env_, name);
    // An unknown method has already failed the test above; calling through a null id would crash
    // the VM.
    if (!method) return;
    va_list args;
    va_start(args, signature);
    env_->CallStaticVoidMethodV(host_, method, args);
    va_end(args);
    failOnException(env_, name);
}

void TestJvm::call(const char* name, std::u16string_view units) {
    jstring string = text(units);
    call(name, "(Ljava/lang/String;)V", string);
    env_->DeleteLocalRef(string);
}

void TestJvm::callback(const char* name, const char16_t* units, int value, bool fromOtherThread) {
    // Widens the name one char at a time, which is right for ASCII only.
    jstring javaName = text(std::u16string(name, name + std::char_traits<char>::length(name)));
    jstring string = units ? text(units) : nullptr;
    call(fromOtherThread ? "callbackFromOtherThread" : "callbackHere",
         "(Ljava/lang/String;Ljava/lang/String;I)V", javaName, string, jint{value});
    if (string) env_->DeleteLocalRef(string);
    env_->DeleteLocalRef(javaName);
}

std::string TestJvm::takeCalls() {
    jmethodID method = env_->GetStaticMethodID(host_, "takeCalls", "()[B");
    auto bytes = static_cast<jbyteArray>(env_->CallStaticObjectMethod(host_, method));
    failOnException(env_, "takeCalls");
    // Sized from the array first, then filled in one copy. Bytes avoid JNI's modified UTF-8, which
    // encodes some characters differently.
    std::string text(static_cast<size_t>(env_->GetArrayLength(bytes)), '\0');
    env_->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                             reinterpret_cast<jbyte*>(text.data()));
    env_->DeleteLocalRef(bytes);
    return text;
}

std::vector<std::string> TestJvm::nativeMethods() {
    jmethodID method = env_->GetStaticMethodID(host_, "nativeMethods", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env_->CallStaticObjectMethod(host_, method));
    failOnException(env_, "nativeMethods");
    std::vector<std::string> methods;
    for (jsize i = 0; i < env_->GetArrayLength(array); ++i) {
        auto entry = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
        const char* chars = env_->GetStringUTFChars(entry, nullptr);
        methods.emplace_back(chars);  // names and descriptors are ASCII
        env_->ReleaseStringUTFChars(entry, chars);
        // Freed on every pass, or local references would pile up with the number of methods.
        env_->DeleteLocalRef(entry);
    }
    env_->DeleteLocalRef(array);
    return methods;
}

bool TestJvm::threadAlive(const char* name) {
    jmethodID method = env_->GetStaticMethodID(host_, "threadAlive", "(Ljava/lang/String;)Z");
    jstring javaName = env_->NewStringUTF(name);
    const bool alive = env_->CallStaticBooleanMethod(host_, method, javaName);
    failOnException(env_, "threadAlive");
    env_->DeleteLocalRef(javaName);
    return alive;
}

jstring TestJvm::text(std::u16string_view units) {
    // The length is passed, so zero units and unpaired surrogates reach Java unchanged; jchar and
    // char16_t are both 16 bits wide.
    return env_->NewString(reinterpret_cast<const jchar*>(units.data()),
                           static_cast<jsize>(units.size()));
}
