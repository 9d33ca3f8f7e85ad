/*
 * Numbers readers from one process-wide atomic counter, and gives those without contiguous memory
 * a default that fails.
 */
#include "Runtime/Objects/Serialize/CacheReaderBase.h"

#include <atomic>

#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
std::atomic<uint64_t> s_LastSerial(0);
} // namespace

// Serials start at 1, which leaves 0 free to mean no reader.
CacheReaderBase::CacheReaderBase() : m_Serial(s_LastSerial.fetch_add(1, std::memory_order_relaxed) + 1) {}

const uint8_t* CacheReaderBase::GetAddressOfMemory() const
{
    NORVO_ERROR("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}
