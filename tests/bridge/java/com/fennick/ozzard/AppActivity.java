package com.fennick.ozzard;

/** The activity's native purchase report, called the way the store calls it. */
public final class AppActivity {
    public native void cpurchaseIAP(int purchaseId, boolean success);

    /** Reports a purchase from a thread of its own; returns that thread's name once it has ended. */
    public static String purchaseFromWorker(int purchaseId, boolean success) throws InterruptedException {
        return Workers.run("store-callback", () -> new AppActivity().cpurchaseIAP(purchaseId, success));
    }
}
