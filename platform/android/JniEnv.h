#pragma once
#include <jni.h>

#include <utility>

namespace jni {

// The VM the library was loaded into, kept from JNI_OnLoad for the life of the process.
void keepVm(JavaVM* vm);
// The environment of the calling thread. A thread the VM does not know yet is attached, and
// detached again when it ends. Null without a VM, or when the VM refuses to attach.
JNIEnv* currentEnv();

// Owns one local reference and deletes it when it goes, so every host object a call makes is
// released as soon as the call is done.
template <class T>
class LocalRef {
  public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(LocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

  private:
    JNIEnv* env_;
    T ref_;
};

// Clears a pending Java exception and logs it as thrown during `what`; true if there was one.
bool clearException(JNIEnv* env, const char* what);

}  // namespace jni
