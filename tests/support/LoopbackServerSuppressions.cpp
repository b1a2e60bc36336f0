// Debian ships cpp-httplib compiled without ThreadSanitizer, so the sanitizer cannot see how the
// loopback server's own threads hand work to each other (its function-local statics, say) and
// reports races inside it. They are the server library's, never the client's under test: only
// reports with a frame in that library are dropped. Read by the sanitizer's runtime at start.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
