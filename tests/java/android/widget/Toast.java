package android.widget;

import android.content.Context;
import torvane.test.Calls;

// Stands in for the Android toast: records the text, the duration and the thread it was shown on.
public class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    private final CharSequence text;
    private final int duration;

    private Toast(CharSequence text, int duration) {
        this.text = text;
        this.duration = duration;
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        if (context == null) throw new IllegalArgumentException("a toast needs a context");
        return new Toast(text, duration);
    }

    public void show() {
        Calls.add("Toast.show " + text + " duration=" + duration + " on " + Calls.thread());
    }
}
