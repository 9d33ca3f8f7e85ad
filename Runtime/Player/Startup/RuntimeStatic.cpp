/*
 * Raises and lowers the static run time. Memory comes up before the registered initialisations and
 * goes down after the registered cleanups, so both can allocate and free.
 */
#include "Runtime/Player/Startup/RuntimeStatic.h"

#include <cstdlib>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"

namespace
{
bool s_Initialized = false;
// Stays true after a destroy, so starting again does not register the exit handler twice.
bool s_AtExitRegistered = false;

void DestroyAtExit()
{
    RuntimeStaticDestroy();
}
} // namespace

void RuntimeStaticInitialize()
{
    if (s_Initialized)
        return;
    SetMainThreadID();
    s_Initialized = true;
    // The main thread's 512 KB temporary allocator comes with the default allocators.
    MemoryManager::StaticInitialize();
    ExecuteRuntimeInitializations();
    if (!s_AtExitRegistered)
    {
        s_AtExitRegistered = true;
        std::atexit(&DestroyAtExit);
    }
}

void RuntimeStaticDestroy()
{
    if (!s_Initialized)
        return;
    // Cleared first, so a nested call during the cleanups returns at once.
    s_Initialized = false;
    ExecuteRuntimeCleanups();
    ClearBasePath();
    GetMemoryManager().FrameMaintenance(true);
    MemoryManager::StaticDestroy();
}

bool IsRuntimeStaticInitialized()
{
    return s_Initialized;
}
