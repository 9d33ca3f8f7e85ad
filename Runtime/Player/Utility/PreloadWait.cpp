/*
 * Puts the calling thread to sleep for a fixed short pause.
 */
#include "Runtime/Player/Utility/PreloadWait.h"

#include "Runtime/Foundation/Threads/Thread.h"

void SleepForPreloadWait()
{
    Thread::Sleep(0.02);
}
