#pragma once
// Keeps the ping worker inside its first ping until Open: a ping to the empty address prints its error
// on the worker, and this print hook holds any print from another thread until the gate opens. Pings
// queued meanwhile find the worker busy however fast it would have failed. Prints still reach the
// innermost LogCapture, which must outlive the gate.
#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <thread>

#include "Runtime/Foundation/Log/Console.h"
#include "Tests/Support/LogCapture.h"

int LogCaptureHook(int level, const char* format, va_list args);

class PingWorkerGate
{
  public:
    PingWorkerGate()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex());
            s_Open = false;
            s_Owner = std::this_thread::get_id();
        }
        SetConsolePrintHook(&Hook);
    }
    ~PingWorkerGate()
    {
        Open();
        SetConsolePrintHook(&LogCaptureHook);
    }
    PingWorkerGate(const PingWorkerGate&) = delete;
    PingWorkerGate& operator=(const PingWorkerGate&) = delete;

    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex());
            s_Open = true;
        }
        Opened().notify_all();
    }

  private:
    static int Hook(int level, const char* format, va_list args)
    {
        {
            std::unique_lock<std::mutex> lock(Mutex());
            if (std::this_thread::get_id() != s_Owner)
                Opened().wait(lock, [] { return s_Open; });
        }
        return LogCaptureHook(level, format, args);
    }
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::condition_variable& Opened()
    {
        static std::condition_variable opened;
        return opened;
    }
    static inline bool s_Open = true;
    static inline std::thread::id s_Owner;
};
