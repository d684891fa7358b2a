package android.content;

import torvane.test.Calls;

// Stands in for the Android intent of a share sheet: records what it is given.
public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";

    private final StringBuilder description = new StringBuilder();

    public Intent setAction(String action) {
        description.append(" action=").append(action);
        return this;
    }

    public Intent setType(String type) {
        description.append(" type=").append(type);
        return this;
    }

    public Intent putExtra(String name, String value) {
        description.append(" ").append(name).append("=").append(value);
        return this;
    }

    public static Intent createChooser(Intent target, CharSequence title) {
        Intent chooser = new Intent();
        chooser.description.append("chooser title=[").append(title).append("] of").append(target.description);
        return chooser;
    }

    @Override
    public String toString() {
        return description.toString().trim();
    }
}
