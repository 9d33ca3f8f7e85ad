#pragma once
// What a fatal signal does once the managed runtime has started. The runtime's own crash reporting
// formats its report with calls that allocate and forks to dump the threads; after a crash inside
// malloc (glibc aborting on a corrupted heap holds the arena's lock) it waits for that lock for ever
// and the process hangs instead of ending. This handler sits in front of the runtime's: a
// segmentation fault, bus error, illegal instruction or arithmetic fault raised in code the runtime
// compiled still goes to the runtime, which turns it into a managed exception; every other fatal
// signal, aborts included, writes a short report to stderr with async-signal-safe calls only
// ("Fatal signal SIGSEGV (11) in native code, address ..." and the native stack, each frame by object
// and offset, then by name) and ends the process by the same signal, so its status still says what
// happened. Walking the stack takes the unwinder's lock and naming frames the loader's, which another
// thread may hold for ever (a code generator registering its frames, a library loading, when the crash
// stopped the heap); a watchdog ends the process five seconds after the fatal line whatever it waits for.
//
// Main thread, once, right after the runtime started (the runtime installs its handlers as it starts).

void InstallNativeCrashHandler();
