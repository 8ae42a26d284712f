package com.corvane.agerating.standin;

import com.corvane.agerating.AgeRatingCallback;
import com.gameruntime.player.Context;
import java.util.ArrayList;
import java.util.List;

/**
 * What the stand-in module does next, set by tests through the bridge. Answers
 * are delivered on a thread of the module's own (as the real module does), or
 * inside the request call when told so.
 */
public final class AgeSignalScript {
    private static String answer = "{\"resultType\":0,\"ageRange\":{\"ageLower\":18,\"status\":1}}";
    private static int answerCount = 1;
    private static boolean answerInsideCall;
    private static String constructorFailure;
    private static String requestFailure;
    private static String eligibilityFailure;
    private static boolean eligible = true;

    private static int constructed;
    private static int requests;
    private static int eligibilityChecks;
    private static int delivered;
    private static String lastContextPackage;
    private static final List<String> answerThreads = new ArrayList<>();
    private static final List<String> callbackFailures = new ArrayList<>();

    private AgeSignalScript() {}

    public static synchronized void reset() {
        answer = "{\"resultType\":0,\"ageRange\":{\"ageLower\":18,\"status\":1}}";
        answerCount = 1;
        answerInsideCall = false;
        constructorFailure = null;
        requestFailure = null;
        eligibilityFailure = null;
        eligible = true;
        constructed = requests = eligibilityChecks = delivered = 0;
        lastContextPackage = null;
        answerThreads.clear();
        callbackFailures.clear();
    }

    /** The JSON of the next answers, how many times each request is answered (0: never), and where. */
    public static synchronized void answerWith(String json, int times, boolean insideCall) {
        answer = json;
        answerCount = times;
        answerInsideCall = insideCall;
    }

    public static synchronized void failConstructor(String message) { constructorFailure = message; }

    public static synchronized void failRequest(String message) { requestFailure = message; }

    public static synchronized void setEligible(boolean value, String failure) {
        eligible = value;
        eligibilityFailure = failure;
    }

    public static synchronized int constructedCount() { return constructed; }

    public static synchronized int requestCount() { return requests; }

    public static synchronized int eligibilityCheckCount() { return eligibilityChecks; }

    public static synchronized String lastContextPackage() { return lastContextPackage; }

    public static synchronized String answerThread(int index) { return answerThreads.get(index); }

    public static synchronized String callbackFailures() { return String.join("\n", callbackFailures); }

    /** Waits until `count` answers have been delivered in all; false when the time ran out first. */
    public static synchronized boolean awaitDelivered(int count, long timeoutMs) throws InterruptedException {
        long end = System.currentTimeMillis() + timeoutMs;
        while (delivered < count) {
            long left = end - System.currentTimeMillis();
            if (left <= 0) return false;
            AgeSignalScript.class.wait(left);
        }
        return true;
    }

    public static synchronized void onConstructed(Context context) {
        if (constructorFailure != null) throw new IllegalStateException(constructorFailure);
        constructed++;
        lastContextPackage = context == null ? null : context.getPackageName();
    }

    public static void onRequest(AgeRatingCallback callback) {
        final String json;
        final int times;
        final boolean inside;
        synchronized (AgeSignalScript.class) {
            if (requestFailure != null) throw new IllegalStateException(requestFailure);
            requests++;
            json = answer;
            times = answerCount;
            inside = answerInsideCall;
        }
        Runnable deliver = () -> {
            for (int i = 0; i < times; i++) deliver(callback, json);
        };
        if (inside) {
            deliver.run();
        } else if (times > 0) {
            Thread thread = new Thread(deliver, "age-signals-" + requests);
            thread.setDaemon(true);
            thread.start();
        }
    }

    public static synchronized boolean onEligibilityCheck() {
        eligibilityChecks++;
        if (eligibilityFailure != null) throw new IllegalStateException(eligibilityFailure);
        return eligible;
    }

    // What onResult throws is noted and passed on, as a module that does not
    // guard its callback would: out of requestAgeSignals when answering inside
    // the call, out of the answering thread otherwise.
    private static void deliver(AgeRatingCallback callback, String json) {
        try {
            callback.onResult(json);
        } catch (RuntimeException e) {
            synchronized (AgeSignalScript.class) {
                callbackFailures.add(e.getMessage());
            }
            throw e;
        } finally {
            synchronized (AgeSignalScript.class) {
                answerThreads.add(Thread.currentThread().getName());
                delivered++;
                AgeSignalScript.class.notifyAll();
            }
        }
    }
}
