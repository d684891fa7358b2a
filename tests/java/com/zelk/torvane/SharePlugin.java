package com.zelk.torvane;

import torvane.test.Calls;

// Stands in for the application's share plug-in.
public class SharePlugin {
    public static void share(String headline, String subject, String text, String imagePath) {
        Calls.add(
            "SharePlugin.share [" + headline + "] [" + subject + "] [" + text + "] [" + imagePath + "]");
    }
}
