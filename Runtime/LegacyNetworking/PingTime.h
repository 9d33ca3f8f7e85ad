#pragma once
// One ICMP ping, shared by the script's ping object and the ping thread. Every field is read and
// written under the object's own mutex. Made with one reference; whoever else keeps it (the ping
// thread) retains it, and the last Release frees it, so the script may drop its ping while the
// thread still works.
#include <string>

#include "Runtime/Foundation/Threads/Mutex.h"

class PingTime
{
  public:
    explicit PingTime(const std::string& address);
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain();
    // Frees the object when the last reference goes; do not touch it afterwards.
    void Release();

    // Round trip in ms; -1 while unknown or after a failure.
    int GetTime();
    bool IsDone();
    std::string GetAddress();

    void SetTime(int milliseconds);
    void SetDone(bool done);

  private:
    ~PingTime() = default;

    Mutex m_Mutex;
    int m_Time = -1;
    bool m_Done = false;
    int m_References = 1;
    std::string m_Address;
};

// The ping thread's entry: pings the PingTime it is given (a reference the caller retained for
// it, which the job releases), storing the time and setting done however it ends.
void* PingJob(void* pingTime);
