// Leak-checking builds: the embedded managed runtime keeps its own allocations until the process ends
// and is never torn down, so LeakSanitizer is told to ignore leaks from inside that library only. Built
// into the programs a user runs, so that an address-sanitizer run of the player reports our faults
// alone, with or without CTest's environment.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libmonoboehm-2.0.so\n";
}

// The suppressed leaks are expected: no tally of them at exit.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
