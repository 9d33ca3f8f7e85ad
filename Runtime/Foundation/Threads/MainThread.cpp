#include "Runtime/Foundation/Threads/MainThread.h"

static pthread_t s_MainThreadID = pthread_self();

void SetMainThreadID() { s_MainThreadID = pthread_self(); }
pthread_t GetMainThreadID() { return s_MainThreadID; }
bool IsMainThread() { return pthread_equal(pthread_self(), s_MainThreadID) != 0; }
