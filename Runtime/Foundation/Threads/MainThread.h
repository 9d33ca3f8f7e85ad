#pragma once
// The process-wide main-thread id, recorded at engine runtime start before anything else runs.
#include <pthread.h>

void SetMainThreadID();
pthread_t GetMainThreadID();
bool IsMainThread();
