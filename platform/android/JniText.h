#pragma once
#include <jni.h>

#include <string>
#include <string_view>

#include "platform/android/JniEnv.h"

namespace jni {

// A Java string of the UTF-8 text; null, with the failure logged and cleared, when the VM cannot
// make one.
LocalRef<jstring> javaString(JNIEnv* env, std::string_view text);
// The text of a Java string in UTF-8; empty for a null string.
std::string nativeString(JNIEnv* env, jstring string);

}  // namespace jni
