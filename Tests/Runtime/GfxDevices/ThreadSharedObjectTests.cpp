/*
 * Checks that a reference-counted object survives releases from several threads while one
 * reference is left, and is deleted once by the thread that drops the last.
 */
#include "Runtime/GfxDevices/ThreadSharedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
class Counted : public ThreadSharedObject
{
  public:
    explicit Counted(std::atomic<int>& destroyed) : m_Destroyed(destroyed) {}

  protected:
    // Protected, so callers cannot delete directly and must go through Release. The counter lives
    // outside the object and can be read afterwards.
    ~Counted() override { ++m_Destroyed; }

  private:
    std::atomic<int>& m_Destroyed;
};

TEST(ThreadSharedObject, TheLastReleaseOnAnyThreadDeletesOnce)
{
    std::atomic<int> destroyed(0);
    Counted* object = new Counted(destroyed);
    EXPECT_EQ(1, object->GetRefCount());
    const int kThreads = 4;
    // One reference from creation plus four makes five; the four threads give back theirs and
    // leave one.
    for (int i = 0; i < kThreads; ++i)
        object->AddRef();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([object] { object->Release(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, destroyed.load());
    EXPECT_EQ(1, object->GetRefCount());
    std::thread last([object] { object->Release(); });
    last.join();
    EXPECT_EQ(1, destroyed.load());
}
} // namespace
