package com.zelk.torvane;

import android.app.Activity;
import android.view.View;
import java.util.ArrayList;
import java.util.List;
import torvane.test.Calls;

// Stands in for the application's glue to the GDT SDK: records what it is asked to make and do, and
// lets the tests deliver the SDK's callbacks from a thread of its own.
public class GdtGlue {
    public interface InterstitialListener {
        void onAdLoaded();
        void onError(String msg);
        void onAdShown();
        void onAdExposured();
        void onAdClicked();
        void onAdLeaveApp();
        void onAdClosed();
        void onVideoCached();
        void onVideoInit();
        void onVideoLoading();
        void onVideoStarted();
        void onVideoPaused();
        void onVideoCompleted();
        void onVideoError();
        void onVideoDetailPageShown();
        void onVideoDetailPageClosed();
    }

    public interface RewardVideoListener {
        void onAdLoaded();
        void onVideoCached();
        void onAdShown();
        void onAdExposured();
        void onRewarded();
        void onAdClicked();
        void onVideoCompleted();
        void onAdClosed();
        void onError(String msg);
    }

    public interface BannerListener {
        void onAdLoaded();
        void onError(String msg);
        void onAdExposured();
        void onAdClicked();
        void onAdLeaveApp();
        void onAdClosed();
        void onDetailPageShown();
        void onDetailPageClosed();
    }

    // One ad object of the SDK: its kind and number name it in the record.
    public static class Ad {
        final String name;
        final Object listener;

        Ad(String name, Object listener) {
            this.name = name;
            this.listener = listener;
        }

        public void setVideoMuted(boolean muted) { Calls.add(name + ".setVideoMuted " + muted); }
        public void load() { Calls.add(name + ".load"); }
        public void show() { Calls.add(name + ".show"); }
        public void loadAndShow() { Calls.add(name + ".loadAndShow"); }
        public View getView() { return new View(name + ".view"); }
        public void close() { Calls.add(name + ".close"); }
    }

    private static final List<Ad> ads = new ArrayList<>();

    // For the tests: forgets the ads made so far.
    public static synchronized void reset() { ads.clear(); }

    private static synchronized Ad make(String kind, Activity activity, Object listener) {
        if (activity == null || listener == null)
            throw new IllegalArgumentException("an ad needs an activity and a listener");
        Ad ad = new Ad(kind + ads.size(), listener);
        ads.add(ad);
        return ad;
    }

    public static void init(Activity activity, String appId) { Calls.add("GdtGlue.init " + appId); }

    public static Object newInterstitial(Activity activity, String posId, InterstitialListener listener) {
        Ad ad = make("inter", activity, listener);
        Calls.add("GdtGlue.newInterstitial " + posId + " -> " + ad.name);
        return ad;
    }

    public static Object newRewardVideo(Activity activity, String posId, RewardVideoListener listener) {
        Ad ad = make("reward", activity, listener);
        Calls.add("GdtGlue.newRewardVideo " + posId + " -> " + ad.name);
        return ad;
    }

    public static Object newBanner(
        Activity activity, String posId, int width, int height, BannerListener listener) {
        Ad ad = make("banner", activity, listener);
        Calls.add("GdtGlue.newBanner " + posId + " " + width + "x" + height + " -> " + ad.name);
        return ad;
    }

    // For the tests: the listener of the newest ad of `kind` hears `callback` (with `msg` when the
    // callback takes one) on the thread "gdt-sdk"; returns when it has.
    public static void deliver(String kind, String callback, String msg) throws Exception {
        Ad newest = null;
        synchronized (GdtGlue.class) {
            for (Ad ad : ads)
                if (ad.name.startsWith(kind)) newest = ad;
        }
        Object listener = newest.listener;
        java.lang.reflect.Method method = null;
        for (java.lang.reflect.Method m : listener.getClass().getInterfaces()[0].getMethods())
            if (m.getName().equals(callback)) method = m;
        final java.lang.reflect.Method target = method;
        Exception[] failed = new Exception[1];
        Thread thread = new Thread(() -> {
            try {
                if (target.getParameterCount() == 1)
                    target.invoke(listener, msg);
                else
                    target.invoke(listener);
            } catch (Exception e) {
                failed[0] = e;
            }
        }, "gdt-sdk");
        thread.start();
        thread.join();
        if (failed[0] != null) throw failed[0];
    }
}
