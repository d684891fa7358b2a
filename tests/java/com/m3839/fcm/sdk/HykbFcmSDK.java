package com.m3839.fcm.sdk;

import android.app.Activity;
import torvane.test.Calls;

// Stands in for the anti-addiction SDK: records its calls, and delivers codes to the listener from a
// thread of its own, as the real one does.
public class HykbFcmSDK {
    private static final HykbFcmSDK instance = new HykbFcmSDK();
    private IHykbFcmListener listener;

    public static HykbFcmSDK getInstance() { return instance; }

    public void initSDK(Activity activity, HykbFcmSDKConfig config, IHykbFcmListener listener) {
        if (activity == null || config == null || listener == null)
            throw new IllegalArgumentException("initSDK needs all three");
        this.listener = listener;
        Calls.add("HykbFcmSDK.initSDK on " + Calls.thread());
    }

    public void setDebug(boolean debug) { Calls.add("HykbFcmSDK.setDebug " + debug); }

    public void destroy() { Calls.add("HykbFcmSDK.destroy"); }

    // For the tests: the listener hears `code` on the thread "fcm-sdk"; returns when it has.
    public static void deliver(int code, String msg) throws InterruptedException {
        Thread thread = new Thread(() -> instance.listener.onFcm(code, msg), "fcm-sdk");
        thread.start();
        thread.join();
    }
}
