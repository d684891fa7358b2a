package torvane.test;

import java.util.ArrayList;
import java.util.List;

// Every stand-in writes what it was asked to do here, one line a call; the tests read the lines back.
public final class Calls {
    private static final List<String> lines = new ArrayList<>();

    public static synchronized void add(String line) { lines.add(line); }

    public static synchronized String joined() { return String.join("\n", lines); }

    public static synchronized void clear() { lines.clear(); }

    public static String thread() { return Thread.currentThread().getName(); }
}
