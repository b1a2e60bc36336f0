package tinct.standin;

import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

// The pretend phone behind the stand-in Android classes: which apps are installed, which schemes
// some app opens, which calls throw, and how often each call was made. The tests set it up and read
// it through JNI; the code under test never sees this class.
public final class Device {
    // What a failing call throws: a plain exception, or one whose toString() throws too.
    public static final String UNPRINTABLE = "unprintable";

    private static final Set<String> installed = new HashSet<>();
    private static final Set<String> viewerSchemes = new HashSet<>();
    private static final Map<String, String> failures = new HashMap<>();
    private static final Map<String, String> packageFailures = new HashMap<>();
    private static final Map<String, Integer> calls = new HashMap<>();
    private static String lastViewed = "";

    private Device() {}

    public static synchronized void reset() {
        installed.clear();
        viewerSchemes.clear();
        failures.clear();
        packageFailures.clear();
        calls.clear();
        lastViewed = "";
    }

    public static synchronized void install(String packageName) {
        installed.add(packageName);
    }

    // Some installed app opens ACTION_VIEW intents of this scheme ("https", "market").
    public static synchronized void addViewerFor(String scheme) {
        viewerSchemes.add(scheme);
    }

    // The next calls of `method` ("Activity.getPackageManager"...) throw with this message, or
    // throw an exception that cannot describe itself when the message is UNPRINTABLE.
    public static synchronized void failCalls(String method, String message) {
        failures.put(method, message);
    }

    // The launch-intent query for this package throws with the message.
    public static synchronized void failQueriesFor(String packageName, String message) {
        packageFailures.put(packageName, message);
    }

    public static synchronized int calls(String method) {
        return calls.getOrDefault(method, 0);
    }

    public static synchronized String lastViewed() {
        return lastViewed;
    }

    // Every stand-in method starts here: counted, then thrown from when the test said so.
    public static synchronized void enter(String method) {
        calls.merge(method, 1, Integer::sum);
        fail(failures.get(method));
    }

    public static synchronized void enterQuery(String packageName) {
        enter("PackageManager.getLaunchIntentForPackage");
        fail(packageFailures.get(packageName));
    }

    private static void fail(String message) {
        if (message == null) return;
        if (message.equals(UNPRINTABLE)) throw new UnprintableException();
        throw new SecurityException(message);
    }

    public static synchronized boolean isInstalled(String packageName) {
        return installed.contains(packageName);
    }

    public static synchronized boolean opens(String scheme) {
        return viewerSchemes.contains(scheme);
    }

    public static synchronized void viewed(String uri) {
        lastViewed = uri;
    }
}
