// Start-up smoke program: brings the core runtime up on the main thread, reports through the log,
// runs a worker thread and shuts down again.
#include <cstdio>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Threads/Thread.h"

static void* WorkerMain(void*)
{
    NORVO_LOG("worker thread running");
    return nullptr;
}

int main()
{
    SetMainThreadID();
    void* block = NORVO_MALLOC(kMemDefault, 1024);
    NORVO_LOG("core runtime started");
    Thread worker;
    worker.SetName("NorvoSmoke");
    worker.Run(&WorkerMain, nullptr);
    worker.WaitForExit();
    NORVO_FREE(kMemDefault, block);
    NORVO_LOG("core runtime stopped");
    return 0;
}
