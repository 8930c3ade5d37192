// The native methods the host activity's class declares. Each copies what it was given into the
// game's own values, so the host's strings are released when it returns, and hands them to the
// host answers, which act on the main thread.
#include <jni.h>

#include "platform/HostAnswers.h"
#include "platform/android/JniText.h"

using jni::nativeString;

extern "C" {

// The VM binds a native method through its exported name, which spells out package, class and
// method, so renaming one side alone breaks the link. The jclass argument is there because the
// Java methods are static.
JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_InappCallback(JNIEnv*, jclass,
                                                                   jboolean value) {
    // A jboolean is an unsigned 8-bit number, so comparing it with JNI_FALSE makes every nonzero
    // value true.
    platform::inappCallback(value != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_interstitialMsg(JNIEnv*, jclass, jint code) {
    platform::interstitialMsg(code);
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_videoMsg(JNIEnv*, jclass, jint code) {
    platform::videoMsg(code);
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_rewardedVideoCallBack(JNIEnv*, jclass,
                                                                           jint code) {
    platform::rewardedVideoCallBack(code);
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_closeInterstitialCallBack(JNIEnv*, jclass) {
    platform::closeInterstitialCallBack();
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_rateCallback(JNIEnv*, jclass) {
    platform::rateCallback();
}

// The exported name does not encode the parameters. If their order or types drift from the Java
// declaration, the code still links and reads the wrong arguments, so change both sides together.
JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_onProductRequestSuccessEnd(
    JNIEnv* env, jclass, jstring productId, jstring info1, jstring info2, jstring info3,
    jstring priceText, jfloat priceValue) {
    // The braces fill the answer by position, so this order must stay that of its fields. A null
    // Java string arrives here as an empty text.
    platform::productRequestSuccessEnd({nativeString(env, productId), nativeString(env, info1),
                                        nativeString(env, info2), nativeString(env, info3),
                                        nativeString(env, priceText), priceValue});
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_onProductRequestFailedEnd(JNIEnv*, jclass) {
    platform::productRequestFailedEnd();
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_onSuccessEnd(JNIEnv* env, jclass,
                                                                  jstring productId) {
    // A null product id is passed on as an empty string, not dropped; the failure and cancel
    // callbacks below do the same.
    platform::successEnd(nativeString(env, productId));
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_onFailureEnd(JNIEnv* env, jclass,
                                                                  jstring productId) {
    platform::failureEnd(nativeString(env, productId));
}

JNIEXPORT void JNICALL Java_com_zentavo_FullActivity_onCanceledEnd(JNIEnv* env, jclass,
                                                                   jstring productId) {
    platform::canceledEnd(nativeString(env, productId));
}

}  // extern "C"
