// Thread-checking builds: the embedded managed runtime is not instrumented, so its own lock-free
// structures look racy to ThreadSanitizer and the threads it starts and never joins look leaked.
// Mesa's software rasterizer is not instrumented either: its worker threads signal the fences it
// then frees through synchronisation ThreadSanitizer cannot see, so a fence's mutex, last locked by
// a worker, also looks destroyed while locked when the drawing thread frees the fence. Nor is the
// sound library with the sound server's client it probes for devices, whose main-loop thread locks
// what its callers then read. Reports with a frame inside those libraries are dropped.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libmonoboehm-2.0.so\n"
           "thread:libmonoboehm-2.0.so\n"
           "race:swrast_dri.so\n"
           "mutex:swrast_dri.so\n"
           "race:libopenal.so\n"
           "race:libpulsecommon\n"
           "race:libpulse.so\n";
}
