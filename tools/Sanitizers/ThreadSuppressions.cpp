// Thread-checking builds: the embedded managed runtime is not instrumented, so its own lock-free
// structures look racy to ThreadSanitizer and the threads it starts and never joins look leaked.
// Mesa's software rasterizer is not instrumented either: its worker threads signal the fences it
// then frees through synchronisation ThreadSanitizer cannot see. Reports with a frame inside those
// libraries are dropped.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libmonoboehm-2.0.so\n"
           "thread:libmonoboehm-2.0.so\n"
           "race:swrast_dri.so\n";
}
