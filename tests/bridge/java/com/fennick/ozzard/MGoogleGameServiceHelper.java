package com.fennick.ozzard;

/** The test's stand-in for the leaderboard service. */
public final class MGoogleGameServiceHelper {
    public static void submitScoreToLeaderBoard(int score) {
        CallLog.record("submitScoreToLeaderBoard(" + score + ")");
    }

    public static void showLeaderBoard() { CallLog.record("showLeaderBoard()"); }

    public native void nativeOnSignInSuccess();

    /** Reports a sign-in from a thread of its own; returns that thread's name once it has ended. */
    public static String signInFromWorker() throws InterruptedException {
        return Workers.run("sign-in-callback", () -> new MGoogleGameServiceHelper().nativeOnSignInSuccess());
    }
}
