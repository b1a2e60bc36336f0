package tinct.standin;

// An exception whose own description fails: the bridge must still answer, with nothing pending.
public final class UnprintableException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    @Override
    public String toString() {
        throw new IllegalStateException("toString of an exception that cannot describe itself");
    }
}
