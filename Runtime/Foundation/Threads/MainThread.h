#pragma once
// The process-wide main-thread id (MainThreadID), recorded at engine runtime start before anything
// else runs; until then it is the thread that ran the static initialisers.
#include <pthread.h>

void SetMainThreadID();
pthread_t GetMainThreadID();
bool IsMainThread();
