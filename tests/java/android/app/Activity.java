package android.app;

import android.content.Context;
import android.content.Intent;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import torvane.test.Calls;

// Stands in for the application's activity: a UI thread of its own ("ui"), finish and startActivity.
public class Activity extends Context {
    private final ExecutorService ui = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "ui");
        thread.setDaemon(true);
        return thread;
    });

    public void runOnUiThread(Runnable work) { ui.execute(work); }

    // For the tests: returns once everything posted to the UI thread so far has run.
    public void awaitUi() throws Exception { ui.submit(() -> {}).get(10, TimeUnit.SECONDS); }

    public void finish() { Calls.add("Activity.finish"); }

    public void startActivity(Intent intent) { Calls.add("Activity.startActivity " + intent); }
}
