package com.fennick.ozzard;

/** A host whose methods carry the expected names but other signatures. */
public final class WrongSignatureAppWrapper {
    private WrongSignatureAppWrapper() {}

    public static void purchaseItem(long purchaseId) { CallLog.record("wrong purchaseItem(" + purchaseId + ")"); }

    public static int getAdBannerHeight() {
        CallLog.record("wrong getAdBannerHeight()");
        return 7;
    }

    public static int isTiengViet() {
        CallLog.record("wrong isTiengViet()");
        return 1;
    }

    public static void showMoreGames(int page) { CallLog.record("wrong showMoreGames(" + page + ")"); }

    public static void submitScoreToLeaderBoard(long score) {
        CallLog.record("wrong submitScoreToLeaderBoard(" + score + ")");
    }
}
