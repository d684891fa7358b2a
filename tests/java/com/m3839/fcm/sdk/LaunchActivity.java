package com.m3839.fcm.sdk;

import torvane.test.Calls;

// Stands in for the SDK's launch activity; the tests set or clear the static field.
public class LaunchActivity {
    public static LaunchActivity launchActivity;

    public void exit() { Calls.add("LaunchActivity.exit"); }

    public static void present(boolean present) { launchActivity = present ? new LaunchActivity() : null; }
}
