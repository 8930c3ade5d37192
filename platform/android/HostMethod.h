#pragma once
#include <jni.h>

#include <initializer_list>
#include <string_view>

namespace jni {

// The host activity's class, "com/zentavo/FullActivity". It is looked for while the library
// loads, in the class loader that loaded it (a thread the VM attaches later sees only the system
// classes), and then kept for the life of the process; one missing then is looked for again on
// the next call. Null, with nothing pending, when the VM has no such class.
jclass hostClass(JNIEnv* env);

// A static void method of the host class, looked up by name and signature.
class HostMethod {
  public:
    // Empty, with nothing pending, when the class or the method cannot be found: an operation
    // the host does not offer does nothing.
    static HostMethod find(JNIEnv* env, const char* name, const char* signature);
    explicit operator bool() const { return method_ != nullptr; }
    // An exception the host's method throws is logged and cleared.
    void call(const jvalue* args) const;

  private:
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    const char* name_ = "";
};

// Calls a static void method of the host with text arguments, silently doing nothing without a
// VM or when the host lacks the method.
void callHost(const char* name, const char* signature,
              std::initializer_list<std::string_view> texts = {});

}  // namespace jni
