package com.zentavo;

/**
 * What SDL's Android glue does for the game, for tests: a thread of its own that calls the
 * library's SDL_main and ends when it returns.
 */
public final class EntryGlue {
    private EntryGlue() {}

    private static Thread thread;
    private static int exitCode = Integer.MIN_VALUE;

    /** Calls SDL_main of the loaded library and answers what it returned. */
    public static native int runMain(String library);

    public static synchronized void start(String library) {
        exitCode = Integer.MIN_VALUE;
        thread = new Thread(() -> {
            int code = runMain(library);
            synchronized (EntryGlue.class) { exitCode = code; }
        }, "SDLThread");
        thread.start();
    }

    /** Waits at most this long for the entry to return: its exit code, or MIN_VALUE. */
    public static int join(long millis) throws InterruptedException {
        Thread running;
        synchronized (EntryGlue.class) { running = thread; }
        running.join(millis);
        synchronized (EntryGlue.class) { return exitCode; }
    }
}
