package android.app;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageManager;
import tinct.standin.Device;

// Stands in for the methods of Android's activity that the game calls.
public class Activity {
    private final PackageManager packageManager = new PackageManager();

    public PackageManager getPackageManager() {
        Device.enter("Activity.getPackageManager");
        return packageManager;
    }

    // As on a phone: an intent that no installed app takes throws ActivityNotFoundException.
    public void startActivity(Intent intent) {
        Device.enter("Activity.startActivity");
        String scheme = intent.getData() == null ? null : intent.getData().getScheme();
        if (scheme == null || !Device.opens(scheme))
            throw new ActivityNotFoundException("No Activity found to handle " + intent);
        Device.viewed(intent.getData().toString());
    }

    public void finish() {
        Device.enter("Activity.finish");
    }
}
