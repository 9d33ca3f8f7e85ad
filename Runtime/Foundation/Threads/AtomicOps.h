#pragma once
// The atomic primitives the lock-free parts of the engine use, all with full barriers.
#include <atomic>
#include <cstdint>

// Adds and answers the new value (wrapping on overflow).
inline int32_t OSAtomicAdd32Barrier(int32_t amount, std::atomic<int32_t>* value)
{
    const uint32_t previous = (uint32_t)value->fetch_add(amount, std::memory_order_seq_cst);
    return (int32_t)(previous + (uint32_t)amount);
}

// Stores newValue when the value is oldValue; answers whether it did.
inline bool OSAtomicCompareAndSwap32Barrier(int32_t oldValue, int32_t newValue, std::atomic<int32_t>* value)
{
    return value->compare_exchange_strong(oldValue, newValue, std::memory_order_seq_cst);
}

inline void OSMemoryBarrier()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
