package com.fennick.ozzard;

/** A host whose methods exist with the right signatures but fail. */
public final class ThrowingAppWrapper {
    private ThrowingAppWrapper() {}

    public static void showMoreGames() { throw new IllegalStateException("no page"); }

    public static void purchaseItem(int purchaseId) { throw new IllegalStateException("no store"); }

    public static float getAdBannerHeight() { throw new IllegalStateException("no banner"); }

    public static boolean isTiengViet() { throw new IllegalStateException("no locale"); }

    public static void analyticsSendEvent(String category, String action, String label, int value) {
        throw new IllegalStateException("no analytics");
    }
}
