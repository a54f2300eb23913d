package com.qorv.general.ad;

import com.inkbrawl.test.SdkDouble;

/**
 * Test double of the makers' SDK class: every method records its call (in the form
 * {@code ShowBanner("down")}) and the ones with an answer send it from a thread of their own.
 */
public final class AdSDK {
    private AdSDK() {}

    public static void FetchConfig() {
        SdkDouble.enter("FetchConfig", SdkDouble.text("FetchConfig"));
        SdkDouble.answer("AfterFetchConfig", "success");
    }

    public static String GetOnlineValue(String key) {
        SdkDouble.enter("GetOnlineValue", SdkDouble.text("GetOnlineValue", key));
        return SdkDouble.onlineValue(key);
    }

    public static void ShowBanner(String pos) {
        SdkDouble.enter("ShowBanner", SdkDouble.text("ShowBanner", pos));
    }

    public static void CloseBanner() {
        SdkDouble.enter("CloseBanner", SdkDouble.text("CloseBanner"));
    }

    public static void ShowInterstitial(String type) {
        SdkDouble.enter("ShowInterstitial", SdkDouble.text("ShowInterstitial", type));
        SdkDouble.answer("AfterPlayInterstitial", type);
    }

    public static boolean isVideoLoaded() {
        SdkDouble.enter("isVideoLoaded", SdkDouble.text("isVideoLoaded"));
        return SdkDouble.videoLoaded();
    }

    public static void ShowVideo() {
        SdkDouble.enter("ShowVideo", SdkDouble.text("ShowVideo"));
        SdkDouble.answer("AfterPlayVideo", "success");
    }

    public static void LogEvent(String name) {
        SdkDouble.enter("LogEvent", SdkDouble.text("LogEvent", name));
    }

    public static void LogEvent(String name, String params, int stageType) {
        SdkDouble.enter("LogEvent", SdkDouble.text("LogEvent", name, params, stageType));
    }

    public static void PhoneShake(int millisecond) {
        SdkDouble.enter("PhoneShake", SdkDouble.text("PhoneShake", millisecond));
    }

    public static void PhoneShake(int strong, int milliseconds) {
        SdkDouble.enter("PhoneShake", SdkDouble.text("PhoneShake", strong, milliseconds));
    }

    public static void SetConfigVersion(String version) {
        SdkDouble.enter("SetConfigVersion", SdkDouble.text("SetConfigVersion", version));
    }

    public static void showSplash() {
        SdkDouble.enter("showSplash", SdkDouble.text("showSplash"));
    }

    public static void showGooglePlayAssess() {
        SdkDouble.enter("showGooglePlayAssess", SdkDouble.text("showGooglePlayAssess"));
    }

    /** Answers "success&" + order (or the scripted status in place of "success"). */
    public static void ShowPay(String product, String order) {
        SdkDouble.enter("ShowPay", SdkDouble.text("ShowPay", product, order));
        SdkDouble.answer("AfterPay", "success", "&" + order);
    }
}
