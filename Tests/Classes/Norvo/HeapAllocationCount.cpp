#include "Tests/Classes/Norvo/HeapAllocationCount.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_THREAD__)
#define NORVO_THREAD_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define NORVO_THREAD_CHECKED 1
#endif
#endif

namespace
{
thread_local bool t_Counting = false;
thread_local size_t t_Allocations = 0;

void* CountedAllocation(size_t size)
{
    if (t_Counting)
        ++t_Allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

HeapAllocationCount::HeapAllocationCount() : m_Start(t_Allocations), m_WasCounting(t_Counting)
{
    t_Counting = true;
}

HeapAllocationCount::~HeapAllocationCount()
{
    t_Counting = m_WasCounting;
}

size_t HeapAllocationCount::Allocations() const
{
    return t_Allocations - m_Start;
}

bool HeapAllocationCount::Available()
{
#ifdef NORVO_THREAD_CHECKED
    return false;
#else
    return true;
#endif
}

#ifndef NORVO_THREAD_CHECKED
void* operator new(size_t size)
{
    if (void* p = CountedAllocation(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocation(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return CountedAllocation(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
#endif
