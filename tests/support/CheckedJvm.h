#pragma once
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

// A JVM that checks every JNI call (-Xcheck:jni), with one class path. What the VM prints, the
// checks' complaints among it, is kept rather than written to the console, so a test can say
// that the VM printed nothing.
namespace checked_jvm {

inline std::mutex outputMutex;
inline std::string output;

inline jint JNICALL capture(FILE*, const char* format, va_list args) {
    char line[4096];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    std::lock_guard<std::mutex> lock(outputMutex);
    output += line;
    return length;
}

// False when no VM could be started.
inline bool start(const char* classPath, JavaVM** vm, JNIEnv** env) {
    std::string classPathOption = std::string("-Djava.class.path=") + classPath;
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {classPathOption.data(), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&capture)},
    };
    JavaVMInitArgs args{JNI_VERSION_1_6, 3, options, JNI_FALSE};
    void* created = nullptr;
    if (JNI_CreateJavaVM(vm, &created, &args) != JNI_OK) return false;
    *env = static_cast<JNIEnv*>(created);
    return true;
}

// Everything the VM printed since the last call.
inline std::string takeOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    return std::exchange(output, {});
}

}  // namespace checked_jvm
