package android.content.pm;

import android.content.Intent;
import tinct.standin.Device;

// Stands in for the package manager's launch-intent query.
public class PackageManager {
    // An installed app's launcher intent; null for a package that is not installed.
    public Intent getLaunchIntentForPackage(String packageName) {
        Device.enterQuery(packageName);
        if (!Device.isInstalled(packageName)) return null;
        return new Intent(Intent.ACTION_MAIN, null).setPackage(packageName);
    }
}
