package com.fennick.ozzard;

/** The test's stand-in for the application's store, ads, analytics and language. */
public final class AppWrapper {
    private AppWrapper() {}

    public static void showMoreGames() { CallLog.record("showMoreGames()"); }

    public static void showRateMe() { CallLog.record("showRateMe()"); }

    public static void showTarnwickGame() { CallLog.record("showTarnwickGame()"); }

    public static void purchaseItem(int purchaseId) {
        CallLog.record("purchaseItem(" + purchaseId + ")");
    }

    public static void showVideoAds() { CallLog.record("showVideoAds()"); }

    public static void showInterstitialAd() { CallLog.record("showInterstitialAd()"); }

    public static void showAdView() { CallLog.record("showAdView()"); }

    public static void hideAdView() { CallLog.record("hideAdView()"); }

    public static float getAdBannerHeight() {
        CallLog.record("getAdBannerHeight()");
        return 64.5f;
    }

    public static boolean isTiengViet() {
        CallLog.record("isTiengViet()");
        return true;
    }

    public static void analyticsSendEvent(String category, String action, String label, int value) {
        CallLog.record("analyticsSendEvent(" + category + "|" + action + "|" + label + "|" + value + ")");
    }

    public static void remindBonusGame() { CallLog.record("remindBonusGame()"); }
}
