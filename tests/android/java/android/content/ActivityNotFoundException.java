package android.content;

// Stands in for what startActivity throws when no installed app takes the intent.
public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public ActivityNotFoundException(String message) {
        super(message);
    }
}
