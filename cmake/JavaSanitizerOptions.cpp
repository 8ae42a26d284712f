// Sanitizer defaults of the test binaries that run a JVM. The JVM takes SIGSEGV
// for its own null checks and safepoints, so the sanitizer leaves that signal to
// it. Its threads' dynamic TLS is not tracked: the sanitizer records bogus
// ranges for the JVM's threads and its leak check would crash reading them
// (static TLS, stacks, globals and the heap are still scanned). Everything else
// stays checked.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:intercept_tls_get_addr=0";
}
