#pragma once
// A reference-counted object that may be released by a thread other than the one that created it
// (property sheets, programs, display lists). Starts with one reference; the last Release deletes.
#include <atomic>

class ThreadSharedObject
{
  public:
    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release()
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }
    int GetRefCount() const { return m_RefCount.load(); }

  protected:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) : m_RefCount(1) {}
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;
    virtual ~ThreadSharedObject() = default;

  private:
    std::atomic<int> m_RefCount{1};
};
