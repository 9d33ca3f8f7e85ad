#pragma once
// Start-up table: source files register an initialize/cleanup pair from a static initialiser:
//     static RegisterRuntimeInitializeAndCleanup s_Register(Initialize, Cleanup);
// The runtime start runs the initializers once (after the memory manager is up, main thread) and
// the runtime shutdown runs the cleanups in reverse. No locks: registration is single-threaded.

typedef void (*RuntimeCallback)();

// One table of records. The process-wide one lives in static storage and is zero before any static
// initialiser runs, so registration order between source files does not matter.
struct RuntimeInitializeTable
{
    enum
    {
        kMaxRecords = 40
    };
    struct Record
    {
        int order;
        RuntimeCallback initialize; // may be null
        RuntimeCallback cleanup;    // may be null
    };

    int count;
    Record records[kMaxRecords];

    // False (with an error) when the table is full.
    bool Register(RuntimeCallback initialize, RuntimeCallback cleanup, int order);
    // Sorts by ascending order (records of equal order in any relative order), then runs every
    // initializer; records appended by an initializer run in the same pass.
    void ExecuteInitializations();
    void ExecuteCleanups();
    void Clear() { count = 0; }
};

RuntimeInitializeTable& GetRuntimeInitializeTable();

class RegisterRuntimeInitializeAndCleanup
{
  public:
    RegisterRuntimeInitializeAndCleanup(RuntimeCallback initialize, RuntimeCallback cleanup, int order = 0);
};

void ExecuteRuntimeInitializations();
void ExecuteRuntimeCleanups();

// Called last by the engine's initialisation without graphics, with 0. Nothing to do on this platform.
void PlatformInitializeHook(int value);
