package android.widget;

import android.view.View;

// Stands in for the Android frame layout.
public class FrameLayout extends View {
    public FrameLayout() { super("FrameLayout"); }
}
