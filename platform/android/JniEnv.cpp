#include "platform/android/JniEnv.h"

#include <atomic>

#include "engine/Log.h"

namespace jni {

namespace {

std::atomic<JavaVM*> keptVm{nullptr};

// The VM's own headers disagree on the type of AttachCurrentThread's first argument.
#if defined(__ANDROID__)
using AttachedEnv = JNIEnv*;
#else
using AttachedEnv = void*;
#endif

// Detaches a thread that currentEnv attached when the thread ends: the VM must not keep a
// thread that is gone.
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

}  // namespace

void keepVm(JavaVM* vm) {
    keptVm = vm;
}

JNIEnv* currentEnv() {
    JavaVM* vm = keptVm;
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("fishing native"), nullptr};
    AttachedEnv attached = nullptr;
    if (vm->AttachCurrentThread(&attached, &args) != JNI_OK) {
        engine::logLine("host bridge: the VM refused to attach a thread");
        return nullptr;
    }
    attachment.vm = vm;
    return static_cast<JNIEnv*>(attached);
}

bool clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::logf("host bridge: %s threw; its call did nothing", what);
    return true;
}

}  // namespace jni
