#pragma once
// The static run time: the main thread's identity and temporary allocator and the start-up table.
// Main thread. RuntimeStaticInitialize does nothing while the run time is up; RuntimeStaticDestroy
// does nothing while it is down, so the atexit call after an explicit shutdown is harmless.
void RuntimeStaticInitialize();
void RuntimeStaticDestroy();
bool IsRuntimeStaticInitialized();
