/*
 * Turns the game's requests into calls of static Java methods. Operations whose arguments are all
 * texts, or that have none, hand callHost a method name, a JNI signature and the texts.
 * sendFlurryMap takes a longer path because one argument is a HashMap: it finds the method, builds
 * the Java objects, and calls only when all of them exist.
 */
#include "platform/android/JniHost.h"

#include "platform/android/HostMethod.h"
#include "platform/android/JniEnv.h"
#include "platform/android/JniText.h"

namespace jni {

namespace {

// JNI signatures list the argument types in brackets, then the return type; V is void.
constexpr const char* kNoArguments = "()V";
constexpr const char* kOneText = "(Ljava/lang/String;)V";

// A java.util.HashMap holding the parameters; null, with nothing pending, when it cannot be made.
LocalRef<jobject> hashMapOf(JNIEnv* env, const HostServices::Params& params) {
    // The null result shared by the failure exits. LocalRef cannot be copied, so returning it
    // moves it out.
    LocalRef<jobject> none(env, nullptr);
    LocalRef<jclass> mapClass(env, env->FindClass("java/util/HashMap"));
    if (!mapClass) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        env->ExceptionClear();
        return none;
    }
    // If the constructor is not found, put is not looked up, because an exception is already
    // pending. The one test of put below therefore covers both lookups.
    jmethodID init = env->GetMethodID(mapClass.get(), "<init>", "(I)V");
    jmethodID put =
        init ? env->GetMethodID(mapClass.get(), "put",
                                "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
             : nullptr;
    if (!put) {
        env->ExceptionClear();
        return none;
    }
    // The argument is the initial capacity; a HashMap grows by itself when more entries are put
    // in.
    LocalRef<jobject> map(env, env->NewObject(mapClass.get(), init, jint{1}));
    if (!map) {
        clearException(env, "HashMap()");
        return none;
    }
    for (const auto& [key, value] : params) {
        // Both strings are released at the end of each pass, so a large map does not fill the VM's
        // table of local references.
        LocalRef<jstring> javaKey = javaString(env, key);
        LocalRef<jstring> javaValue = javaString(env, value);
        // javaString has already cleared its own failure. The half-filled map is dropped, so no
        // partial event is sent.
        if (!javaKey || !javaValue) return none;
        // put returns the value it replaced, or null. Holding it here releases that reference too.
        LocalRef<jobject> previous(
            env, env->CallObjectMethod(map.get(), put, javaKey.get(), javaValue.get()));
        if (clearException(env, "HashMap.put")) return none;
    }
    return map;
}

}  // namespace

void JniHost::initPurchase() {
    callHost("initPurchase", kNoArguments);
}

void JniHost::startPurchase(const std::string& productId) {
    callHost("startPurchase", kOneText, {productId});
}

void JniHost::requestInterstitial() {
    callHost("requestInterstitial", kNoArguments);
}

void JniHost::showInterstitial() {
    callHost("showInterstitial", kNoArguments);
}

void JniHost::requestOffers() {
    callHost("requestOffers", kNoArguments);
}

void JniHost::showOffers() {
    callHost("showOffers", kNoArguments);
}

void JniHost::openUrl(const std::string& url) {
    callHost("openUrl", kOneText, {url});
}

void JniHost::invite() {
    callHost("invite", kNoArguments);
}

void JniHost::consentGDPR() {
    callHost("consentGDPR", kNoArguments);
}

void JniHost::checkRate(const std::string& title, const std::string& text,
                        const std::string& rateButton, const std::string& laterButton,
                        const std::string& url) {
    // The signature names five strings, one for each text in the list; change the two together.
    callHost("checkRate",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
             "Ljava/lang/String;)V",
             {title, text, rateButton, laterButton, url});
}

void JniHost::sendFlurryMap(const std::string& event, const Params& params) {
    JNIEnv* env = currentEnv();
    if (!env) return;
    const HostMethod method =
        HostMethod::find(env, "sendFlurryMap", "(Ljava/lang/String;Ljava/util/HashMap;)V");
    if (!method) return;
    LocalRef<jobject> map = hashMapOf(env, params);
    LocalRef<jstring> name = javaString(env, event);
    if (!map || !name) return;
    // The order must match the signature: the event name, then the map. Both references stay alive
    // until the call has returned.
    const jvalue args[] = {{.l = name.get()}, {.l = map.get()}};
    method.call(args);
}

}  // namespace jni
