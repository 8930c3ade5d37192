#include <jni.h>

#include "host/WrapperX.h"
#include "platform/android/HostMethod.h"
#include "platform/android/JniEnv.h"
#include "platform/android/JniHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static jni::JniHost host;
    jni::keepVm(vm);
    // Now, while the class loader that loads the library is the one asked.
    if (JNIEnv* env = jni::currentEnv()) jni::hostClass(env);
    WrapperX::sharedWrapperX()->setHost(&host);
    return JNI_VERSION_1_6;
}
