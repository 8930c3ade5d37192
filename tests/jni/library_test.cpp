// The shared library a host loads: the VM loads it, and finds in it every native method that
// the host class declares, under its JNI name, and nothing of the game's insides.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/jni/TestJvm.h"

namespace {

TEST(SharedLibrary, TheVmLoadsItAndFindsEveryNativeOfTheHostClass) {
    TestJvm& jvm = TestJvm::shared();
    jvm.call("loadLibrary", u"" FISHING_NATIVE_LIBRARY);  // runs its JNI_OnLoad
    void* library = dlopen(FISHING_NATIVE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the VM did not load " FISHING_NATIVE_LIBRARY;
    for (const std::string& method : jvm.nativeMethods()) {
        const std::string symbol =
            "Java_com_zentavo_FullActivity_" + method.substr(0, method.find(' '));
        EXPECT_NE(dlsym(library, symbol.c_str()), nullptr) << symbol;
    }
    EXPECT_NE(dlsym(library, "JNI_OnLoad"), nullptr);
    EXPECT_NE(dlsym(library, "_Z16nativeEntryPointv"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN5Utils11sharedUtilsEv"), nullptr) << "the game's insides show";
    EXPECT_EQ(jvm.takeOutput(), "");
    dlclose(library);
}

}  // namespace
