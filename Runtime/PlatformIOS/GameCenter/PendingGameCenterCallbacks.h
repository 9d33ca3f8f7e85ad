#pragma once
// The way back from Game Center completions, which run on platform threads, to managed code:
//  - handed-over work: what a completion would call at once; it runs on the main thread, all of it,
//    at the next delivery, in the order it was handed over;
//  - queued callbacks: (method, value) pairs of which one, the oldest, is delivered per frame.
// Any thread may hand over or queue. Deliver runs once per frame on the main thread and holds no lock
// while it runs work or calls into scripts; a callback it runs may queue another, which then waits for
// a later frame.
#include <deque>
#include <functional>
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"

class GameCenterManagedCalls;

class PendingGameCenterCallbacks
{
  public:
    static const int kNoArgument = -1000;

    void QueueGameCenterCallback(const char* method, int value); // method: a static text
    void QueueGameCenterCallbackNoArgument(const char* method);
    void HandOver(std::function<void()> work);

    void Deliver(GameCenterManagedCalls& managed);
    size_t QueuedCount();
    void Clear();

  private:
    struct Pending
    {
        const char* method;
        int value;
    };

    Mutex m_Mutex;
    std::deque<Pending> m_Queued;
    std::vector<std::function<void()>> m_HandedOver;
};
