package com.inkbrawl.test;

/** A current activity whose class carries the SDK's static methods (the HMS build). */
public class TestActivity {
    public static void ShowBanner(String pos) {
        SdkDouble.enter("ShowBanner", SdkDouble.text("activity ShowBanner", pos));
    }

    public static void FetchConfig() {
        SdkDouble.enter("FetchConfig", SdkDouble.text("activity FetchConfig"));
        SdkDouble.answer("AfterFetchConfig", "success");
    }

    public static String GetOnlineValue(String key) {
        SdkDouble.enter("GetOnlineValue", SdkDouble.text("activity GetOnlineValue", key));
        return SdkDouble.onlineValue(key);
    }
}
