#pragma once
// The main queue: work posted from any thread runs on the main thread when the shell drains the
// queue (once per pass of its loop), in the order it was posted. Work posted while a drain runs waits
// for the next drain.
#include <functional>

void DispatchAsyncMain(std::function<void()> work);
// Main thread; answers how much ran.
int DrainMainQueue();
// Drops queued work without running it (between tests).
void ClearMainQueue();
