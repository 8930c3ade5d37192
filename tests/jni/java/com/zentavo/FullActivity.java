package com.zentavo;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.TreeMap;

/**
 * The host activity as the native library sees it, for tests: every static method the library
 * calls records the call, and, when asked, answers the way a real host would through the native
 * callbacks, on the calling thread or on a thread of its own.
 */
public final class FullActivity {
    private FullActivity() {}

    // ---- what the test sets and reads ----

    private static final List<String> calls = new ArrayList<>();
    // "none", "same thread", "other thread" (waited for), "later" (30 ms on, not waited for)
    private static String answers = "none";
    private static final List<Thread> answering = new ArrayList<>();
    private static String[] sells = {};
    private static String purchaseOutcome = "success"; // "success", "failure", "cancel"
    private static int videoReward = 1;
    private static String throwing = "";

    public static synchronized void reset() {
        calls.clear();
        answers = "none";
        purchaseOutcome = "success";
        videoReward = 1;
        throwing = "";
        sells = new String[0];
    }

    public static synchronized void answer(String mode) { answers = mode; }
    public static synchronized void purchaseEnds(String outcome) { purchaseOutcome = outcome; }
    public static synchronized void videoEnds(int reward) { videoReward = reward; }
    /** The store reports these products, at one price, instead of its two odd ones. */
    public static synchronized void storeSells(String ids) { sells = ids.split(" "); }
    /** The named host method throws instead of recording its call. */
    public static synchronized void throwIn(String method) { throwing = method; }

    /** The calls so far, one a line, in UTF-8; taking them empties the record. */
    public static synchronized byte[] takeCalls() {
        String text = String.join("\n", calls);
        calls.clear();
        return text.getBytes(StandardCharsets.UTF_8);
    }

    /** Each native method this class declares, as "name descriptor". */
    public static String[] nativeMethods() throws Exception {
        List<String> found = new ArrayList<>();
        for (Method m : FullActivity.class.getDeclaredMethods()) {
            if (!Modifier.isNative(m.getModifiers())) continue;
            StringBuilder d = new StringBuilder("(");
            for (Class<?> p : m.getParameterTypes()) d.append(descriptor(p));
            d.append(')').append(descriptor(m.getReturnType()));
            found.add(m.getName() + " " + d);
        }
        return found.toArray(new String[0]);
    }

    private static String descriptor(Class<?> type) {
        if (type == void.class) return "V";
        if (type == boolean.class) return "Z";
        if (type == int.class) return "I";
        if (type == float.class) return "F";
        return "L" + type.getName().replace('.', '/') + ";";
    }

    public static void loadLibrary(String path) { System.load(path); }

    public static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet())
            if (t.getName().equals(name)) return true;
        return false;
    }

    /** Calls a native callback from a thread that is not the caller's, and waits for it. */
    public static void callbackFromOtherThread(String callback, String text, int value)
            throws InterruptedException {
        Thread thread = new Thread(() -> callbackHere(callback, text, value), "host answers");
        thread.start();
        thread.join();
    }

    // ---- the host methods the library calls ----

    public static void initPurchase() {
        record("initPurchase");
        String[] products;
        synchronized (FullActivity.class) { products = sells; }
        if (products.length > 0) {
            respond(() -> {
                for (String id : products)
                    onProductRequestSuccessEnd(id, "Coins", "", "", "1,99 \u20ac", 1.99f);
            });
            return;
        }
        respond(() -> {
            onProductRequestSuccessEnd("com.zentavo.kvrfishing.c01", "Sack", "of coins", "",
                    "0,99\u00a0\u20ac", 0.99f);
            onProductRequestSuccessEnd("com.zentavo.kvrfishing.c02", "\u041c\u0435\u0448\u043e\u043a",
                    "\u0645\u0627\u0644", "\ud83d\udc1f", "\u20bd\u00a0249", 249f);
        });
    }

    public static void startPurchase(String productId) {
        record("startPurchase " + productId);
        respond(() -> {
            String outcome;
            synchronized (FullActivity.class) { outcome = purchaseOutcome; }
            if (outcome.equals("success")) onSuccessEnd(productId);
            else if (outcome.equals("failure")) onFailureEnd(productId);
            else onCanceledEnd(productId);
        });
    }

    public static void requestInterstitial() {
        record("requestInterstitial");
        respond(() -> interstitialMsg(1));
    }

    public static void showInterstitial() {
        record("showInterstitial");
        respond(FullActivity::closeInterstitialCallBack);
    }

    public static void requestOffers() {
        record("requestOffers");
        respond(() -> videoMsg(1));
    }

    public static void showOffers() {
        record("showOffers");
        int reward;
        synchronized (FullActivity.class) { reward = videoReward; }
        respond(() -> rewardedVideoCallBack(reward));
    }

    public static void openUrl(String url) { record("openUrl " + url); }
    public static void invite() { record("invite"); }
    public static void consentGDPR() { record("consentGDPR"); }

    public static void checkRate(String title, String text, String rate, String later, String url) {
        record("checkRate " + String.join("|", title, text, rate, later, url));
        respond(FullActivity::rateCallback);
    }

    public static void sendFlurryMap(String event, HashMap<String, String> params) {
        record("sendFlurryMap " + event + " " + params.getClass().getName() + " "
                + new TreeMap<>(params));
    }

    // ---- the native callbacks ----

    public static native void InappCallback(boolean value);
    public static native void interstitialMsg(int code);
    public static native void videoMsg(int code);
    public static native void rewardedVideoCallBack(int code);
    public static native void closeInterstitialCallBack();
    public static native void rateCallback();
    public static native void onProductRequestSuccessEnd(String productId, String info1,
            String info2, String info3, String priceText, float priceValue);
    public static native void onProductRequestFailedEnd();
    public static native void onSuccessEnd(String productId);
    public static native void onFailureEnd(String productId);
    public static native void onCanceledEnd(String productId);

    // ---- helpers ----

    private static void record(String call) {
        synchronized (FullActivity.class) {
            if (call.split(" ", 2)[0].equals(throwing))
                throw new IllegalStateException("the host failed in " + throwing);
            calls.add(call);
        }
    }

    private static void respond(Runnable answer) {
        String mode;
        synchronized (FullActivity.class) { mode = answers; }
        if (mode.equals("same thread")) {
            answer.run();
        } else if (mode.equals("other thread")) {
            Thread thread = new Thread(answer, "host answers");
            thread.start();
            join(thread);
        } else if (mode.equals("later")) {
            Thread thread = new Thread(() -> {
                try {
                    Thread.sleep(30);
                } catch (InterruptedException e) {
                    return;
                }
                answer.run();
            }, "host answers later");
            synchronized (FullActivity.class) { answering.add(thread); }
            thread.start();
        }
    }

    /** Waits until every answer given "later" has been delivered. */
    public static void awaitAnswers() {
        List<Thread> threads;
        synchronized (FullActivity.class) {
            threads = new ArrayList<>(answering);
            answering.clear();
        }
        for (Thread thread : threads) join(thread);
    }

    private static void join(Thread thread) {
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** Calls a native callback on the caller's thread. */
    public static void callbackHere(String name, String text, int value) {
        switch (name) {
            case "InappCallback": InappCallback(value != 0); break;
            case "interstitialMsg": interstitialMsg(value); break;
            case "videoMsg": videoMsg(value); break;
            case "rewardedVideoCallBack": rewardedVideoCallBack(value); break;
            case "closeInterstitialCallBack": closeInterstitialCallBack(); break;
            case "rateCallback": rateCallback(); break;
            case "onProductRequestSuccessEnd":
                onProductRequestSuccessEnd(text, "", "", "", "1 \u20ac", value);
                break;
            case "onProductRequestFailedEnd": onProductRequestFailedEnd(); break;
            case "onSuccessEnd": onSuccessEnd(text); break;
            case "onFailureEnd": onFailureEnd(text); break;
            case "onCanceledEnd": onCanceledEnd(text); break;
            default: throw new IllegalArgumentException("no callback " + name);
        }
    }
}
