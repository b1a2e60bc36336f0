package android.content;

import android.net.Uri;

// Stands in for the parts of Android's intent that the game uses: a view intent of a URI, and the
// launch intent the package manager answers for an installed app.
public class Intent {
    public static final String ACTION_MAIN = "android.intent.action.MAIN";
    public static final String ACTION_VIEW = "android.intent.action.VIEW";

    private final String action;
    private final Uri data;
    private String packageName;

    public Intent(String action, Uri uri) {
        this.action = action;
        this.data = uri;
    }

    public Uri getData() {
        return data;
    }

    public Intent setPackage(String packageName) {
        this.packageName = packageName;
        return this;
    }

    @Override
    public String toString() {
        StringBuilder text = new StringBuilder("Intent { act=").append(action);
        if (ACTION_MAIN.equals(action)) text.append(" cat=[android.intent.category.LAUNCHER]");
        if (data != null) text.append(" dat=").append(data);
        if (packageName != null) text.append(" pkg=").append(packageName);
        return text.append(" }").toString();
    }
}
