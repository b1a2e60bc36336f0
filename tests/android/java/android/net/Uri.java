package android.net;

import tinct.standin.Device;

// Stands in for Android's URI parsing: the text kept as it is, its scheme read off the front.
public class Uri {
    private final String text;

    private Uri(String text) {
        this.text = text;
    }

    public static Uri parse(String uriString) {
        Device.enter("Uri.parse");
        return new Uri(uriString);
    }

    public String getScheme() {
        int colon = text.indexOf(':');
        return colon > 0 ? text.substring(0, colon) : null;
    }

    @Override
    public String toString() {
        return text;
    }
}
