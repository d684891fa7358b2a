package torvane.test;

import java.util.function.BiConsumer;

// Calls a listener from a Java thread of its own, as an SDK does; returns when the call has returned.
public final class Threads {
    public static void acceptOn(String threadName, BiConsumer<Object, Object> target, Object first,
        Object second) throws InterruptedException {
        Thread thread = new Thread(() -> target.accept(first, second), threadName);
        thread.start();
        thread.join();
    }
}
