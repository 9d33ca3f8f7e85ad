// Leak-checking builds: the embedded managed runtime keeps its own allocations until the process ends
// and is never torn down, so LeakSanitizer is told to ignore leaks from inside that library. The software
// GL driver keeps per-thread state that only its dynamic thread-local blocks point at, and the sanitizer
// runs leave the checker's own record of those blocks off (scripts/sanitize says why), so the driver's
// allocations are ignored too. Built into the programs a user runs, so that an address-sanitizer run of
// the player reports our faults alone, with or without CTest's environment.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libmonoboehm-2.0.so\n"
           "leak:swrast_dri.so\n";
}

// The suppressed leaks are expected: no tally of them at exit.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
