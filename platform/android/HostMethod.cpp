/*
 * Finds the host class once and keeps it, looks up the static method on each call, and invokes it
 * with texts converted to Java strings. Failed lookups clear their exception at once, because most
 * JNI functions must not be called while one is pending.
 */
#include "platform/android/HostMethod.h"

#include <mutex>
#include <vector>

#include "platform/android/JniEnv.h"
#include "platform/android/JniText.h"

namespace jni {

namespace {
constexpr const char* kHostClass = "com/zentavo/FullActivity";
std::mutex classMutex;
jclass keptClass = nullptr;
}  // namespace

jclass hostClass(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(classMutex);
    if (keptClass) return keptClass;
    LocalRef<jclass> found(env, env->FindClass(kHostClass));
    if (!found) {
        env->ExceptionClear();
        return nullptr;
    }
    // A local reference ends with the native call and belongs to one thread; the global one can be
    // kept and shared.
    keptClass = static_cast<jclass>(env->NewGlobalRef(found.get()));
    return keptClass;
}

HostMethod HostMethod::find(JNIEnv* env, const char* name, const char* signature) {
    HostMethod method;
    method.class_ = hostClass(env);
    if (!method.class_) return method;
    method.method_ = env->GetStaticMethodID(method.class_, name, signature);
    if (!method.method_) env->ExceptionClear();
    // A JNIEnv is valid only on its own thread, so a HostMethod must be called on the thread that
    // found it.
    method.env_ = env;
    method.name_ = name;
    return method;
}

void HostMethod::call(const jvalue* args) const {
    env_->CallStaticVoidMethodA(class_, method_, args);
    clearException(env_, name_);
}

void callHost(const char* name, const char* signature,
              std::initializer_list<std::string_view> texts) {
    JNIEnv* env = currentEnv();
    if (!env) return;
    const HostMethod method = HostMethod::find(env, name, signature);
    if (!method) return;
    // Owns the references that args holds only as raw handles, so it must outlive the call.
    std::vector<LocalRef<jstring>> strings;
    strings.reserve(texts.size());
    std::vector<jvalue> args;
    for (std::string_view text : texts) {
        strings.push_back(javaString(env, text));
        if (!strings.back()) return;
        args.push_back(jvalue{.l = strings.back().get()});
    }
    method.call(args.data());
}

}  // namespace jni
