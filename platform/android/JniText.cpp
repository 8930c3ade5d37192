#include "platform/android/JniText.h"

#include <limits>

#include "engine/Log.h"
#include "platform/Utf16.h"

namespace jni {

// Java strings are UTF-16. The VM's "UTF" functions use a modified UTF-8 that differs from ours
// for NUL and every character beyond the first 65536, and the VM rejects real UTF-8 there.
LocalRef<jstring> javaString(JNIEnv* env, std::string_view text) {
    const std::u16string units = utf8ToUtf16(text);
    if (units.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) {
        engine::logLine("host bridge: a text too long for a Java string was not sent");
        return {env, nullptr};
    }
    LocalRef<jstring> string(env, env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                                 static_cast<jsize>(units.size())));
    if (!string) clearException(env, "making a string");
    return string;
}

std::string nativeString(JNIEnv* env, jstring string) {
    if (!string) return {};
    std::u16string units(static_cast<size_t>(env->GetStringLength(string)), u'\0');
    env->GetStringRegion(string, 0, static_cast<jsize>(units.size()),
                         reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace jni
