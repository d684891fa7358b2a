package com.qq.e.union.demo;

import android.app.Activity;
import android.view.View;
import android.widget.FrameLayout;
import torvane.test.Calls;

// Stands in for the GDT SDK's view manager: records the views it is asked to show.
public class UnionAdViewManager {
    private static final UnionAdViewManager instance = new UnionAdViewManager();

    public static UnionAdViewManager getInstance() { return instance; }

    public void showAdView(Activity activity, View view, boolean isWrapContent) {
        if (activity == null) throw new IllegalArgumentException("no activity");
        Calls.add("UnionAdViewManager.showAdView " + view + " wrap=" + isWrapContent);
    }

    public FrameLayout newFrameLayout(Activity activity) { return new FrameLayout(); }
}
