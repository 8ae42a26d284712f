// Sanitizer defaults of the test binaries that run a JVM. The JVM takes SIGSEGV
// for its own null checks and safepoints, so the sanitizer must leave that
// signal to it; everything else stays checked.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
