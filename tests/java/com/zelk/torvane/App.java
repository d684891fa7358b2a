package com.zelk.torvane;

import torvane.test.Calls;

// Stands in for the application's own Android class. The channel it reports is the system property
// "torvane.channel"; "!throw" makes GetChannel throw.
public class App {
    public static String GetChannel() {
        String channel = System.getProperty("torvane.channel", "");
        if (channel.equals("!throw")) throw new IllegalStateException("no channel in this build");
        return channel;
    }

    public static void OpenOnHYKB(String gameId) { Calls.add("App.OpenOnHYKB " + gameId); }

    public static void Share(String text) { Calls.add("App.Share " + text); }
}
