package com.inkbrawl.test;

import com.inkbrawl.NativeBridge;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The script and the record of the SDK test double. The C++ tests drive it through the JNI
 * door itself: every method here is static, with String and int arguments only.
 */
public final class SdkDouble {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> callThreads = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Map<String, Integer> repeats = new HashMap<>();
    private static final Map<String, String> onlineValues = new HashMap<>();
    private static final Map<String, String> throwNext = new HashMap<>();
    private static final Set<String> throwBrokenNext = new HashSet<>();
    private static final List<Thread> senders = new ArrayList<>();
    private static final List<String> senderNames = new ArrayList<>();
    private static int senderCount = 0;
    private static boolean videoLoaded = true;

    private SdkDouble() {}

    /** Thrown for {@code throwBrokenOnNext}: even its message cannot be read. */
    static final class BrokenException extends RuntimeException {
        private static final long serialVersionUID = 1L;

        @Override
        public String getMessage() {
            throw new IllegalStateException("the message itself fails");
        }
    }

    public static synchronized void reset() {
        calls.clear();
        callThreads.clear();
        answers.clear();
        repeats.clear();
        onlineValues.clear();
        throwNext.clear();
        throwBrokenNext.clear();
        senderNames.clear();
        videoLoaded = true;
        HostPlayer.currentActivity = null;
    }

    // ---- the script ----

    /** The text sent back by {@code callback} (e.g. "AfterPlayVideo") from now on. */
    public static synchronized void setAnswer(String callback, String text) {
        answers.put(callback, text);
    }

    /** How many times {@code callback} is sent for one request (a replayed answer). */
    public static synchronized void setAnswerRepeats(String callback, int times) {
        repeats.put(callback, times);
    }

    public static synchronized void setOnlineValue(String key, String value) {
        onlineValues.put(key, value);
    }

    public static synchronized void setVideoLoaded(int loaded) {
        videoLoaded = loaded != 0;
    }

    /** The next call of {@code method} throws an IllegalStateException with this message. */
    public static synchronized void throwOnNext(String method, String message) {
        throwNext.put(method, message);
    }

    public static synchronized void throwBrokenOnNext(String method) {
        throwBrokenNext.add(method);
    }

    public static void setActivity(int present) {
        HostPlayer.currentActivity = present != 0 ? new TestActivity() : null;
    }

    // ---- the record ----

    public static synchronized String calls() {
        return String.join("\n", calls);
    }

    public static synchronized String callCount() {
        return String.valueOf(calls.size());
    }

    public static synchronized String callThread(int index) {
        return index >= 0 && index < callThreads.size() ? callThreads.get(index) : "";
    }

    /** Names of the threads that sent answers, in the order they were started. */
    public static synchronized String senderThreads() {
        return String.join("\n", senderNames);
    }

    /** Waits until every answer sent so far has been handed to the game. */
    public static boolean awaitAnswers(int timeoutMillis) {
        final List<Thread> running;
        synchronized (SdkDouble.class) {
            running = new ArrayList<>(senders);
        }
        final long end = System.currentTimeMillis() + timeoutMillis;
        for (Thread t : running) {
            try {
                t.join(Math.max(1, end - System.currentTimeMillis()));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return false;
            }
            if (t.isAlive()) {
                return false;
            }
        }
        synchronized (SdkDouble.class) {
            senders.removeAll(running);
        }
        return true;
    }

    // ---- helpers for the tests ----

    /** Sends a message to the game from a new Java thread, as the SDK does. */
    public static void send(String object, String method, String argument) {
        startSender(() -> NativeBridge.sendMessage(object, method, argument));
    }

    public static String echo(String text) {
        return text;
    }

    /** "U+4E2D U+1F3AE" for "中🎮": what Java holds, one entry per character. */
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> {
            if (out.length() > 0) {
                out.append(' ');
            }
            out.append(String.format("U+%04X", c));
        });
        return out.toString();
    }

    /** A Java string holding the given code points (hex, separated by blanks). */
    public static String fromCodePoints(String hex) {
        StringBuilder out = new StringBuilder();
        for (String part : hex.trim().split(" +")) {
            out.appendCodePoint(Integer.parseInt(part, 16));
        }
        return out.toString();
    }

    /** A string with a lone high surrogate in the middle, which UTF-8 cannot carry. */
    public static String loneSurrogate() {
        return "a\uD83Db";
    }

    public static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals(name) && t.isAlive()) {
                return true;
            }
        }
        return false;
    }

    public static String currentThread() {
        return Thread.currentThread().getName();
    }

    // ---- used by the double's SDK classes ----

    /** Records a call; throws when the script says so. */
    public static void enter(String method, String call) {
        final String message;
        final boolean broken;
        synchronized (SdkDouble.class) {
            calls.add(call);
            callThreads.add(Thread.currentThread().getName());
            message = throwNext.remove(method);
            broken = throwBrokenNext.remove(method);
        }
        if (broken) {
            throw new BrokenException();
        }
        if (message != null) {
            throw new IllegalStateException(message);
        }
    }

    public static String text(String method, Object... args) {
        StringBuilder out = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                out.append(", ");
            }
            out.append(args[i] instanceof String ? "\"" + args[i] + "\"" : String.valueOf(args[i]));
        }
        return out.append(')').toString();
    }

    public static synchronized String onlineValue(String key) {
        return onlineValues.get(key);
    }

    public static synchronized boolean videoLoaded() {
        return videoLoaded;
    }

    /** Answers {@code callback} from the double's own thread(s), as a real SDK does. */
    public static void answer(String callback, String defaultText) {
        answer(callback, defaultText, "");
    }

    /** The same with {@code suffix} after the (scripted or default) text. */
    public static void answer(String callback, String defaultText, String suffix) {
        final String text;
        final int times;
        synchronized (SdkDouble.class) {
            text = answers.getOrDefault(callback, defaultText) + suffix;
            times = repeats.getOrDefault(callback, 1);
        }
        for (int i = 0; i < times; ++i) {
            startSender(() -> NativeBridge.sendMessage("AdManager", callback, text));
        }
    }

    private static void startSender(Runnable send) {
        final Thread t;
        synchronized (SdkDouble.class) {
            t = new Thread(send, "sdk-answer-" + (++senderCount));
            t.setDaemon(true);
            senders.add(t);
            senderNames.add(t.getName());
        }
        t.start();
    }
}
