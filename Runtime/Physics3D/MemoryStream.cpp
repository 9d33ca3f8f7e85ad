/*
 * Keeps one byte buffer with separate read and write positions, so stored bytes can be read back
 * from the start. A store that does not fit moves the contents to a larger block, which the
 * destructor then frees. The typed reads all go through ReadBuffer and its length check.
 */
#include "Runtime/Physics3D/MemoryStream.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"

MemoryStream::MemoryStream(const void* data, uint32_t length)
    : m_OwnsBuffer(data == nullptr), m_ReadPosition(0), m_WritePosition(data ? length : 0), m_Capacity(length),
      m_Buffer(nullptr)
{
    // Borrowed data starts full, with write position equal to capacity, so the first non-empty
    // store moves to an owned copy and the borrowed bytes are never written.
    if (data)
        m_Buffer = static_cast<uint8_t*>(const_cast<void*>(data));
    else if (length)
        m_Buffer = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemFile, length, 16));
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer && m_Buffer)
        NORVO_FREE(kMemFile, m_Buffer);
}

bool MemoryStream::ReadBuffer(void* destination, uint32_t n)
{
    // The read position never passes the write position, so this subtraction cannot wrap. A short
    // read copies nothing and leaves the position alone.
    if (n > m_WritePosition - m_ReadPosition)
        return false;
    if (n)
        std::memcpy(destination, m_Buffer + m_ReadPosition, n);
    m_ReadPosition += n;
    return true;
}

void MemoryStream::StoreBuffer(const void* source, uint32_t n)
{
    if (n > m_Capacity - m_WritePosition)
    {
        // Growth is never less than n, so one step is enough: storing 10 bytes adds 4096, storing
        // 5000 adds 10000.
        const uint64_t growth = n <= 4096 ? 4096u : 2ull * n;
        const uint64_t capacity = static_cast<uint64_t>(m_Capacity) + growth;
        if (capacity > 0xFFFFFFFFull)
        {
            NORVO_ERROR("MemoryStream cannot grow past 4 GB; the bytes were not stored");
            return;
        }
        uint8_t* buffer = static_cast<uint8_t*>(NORVO_MALLOC_ALIGNED(kMemFile, static_cast<size_t>(capacity), 16));
        if (m_WritePosition)
            std::memcpy(buffer, m_Buffer, m_WritePosition);
        if (m_OwnsBuffer && m_Buffer)
            NORVO_FREE(kMemFile, m_Buffer);
        m_Buffer = buffer;
        m_Capacity = static_cast<uint32_t>(capacity);
        m_OwnsBuffer = true;
    }
    if (n)
        std::memcpy(m_Buffer + m_WritePosition, source, n);
    m_WritePosition += n;
}

namespace
{
template <class T> T ReadValue(MemoryStream& stream)
{
    T value = 0;
    stream.ReadBuffer(&value, sizeof(T));
    return value;
}
} // namespace

uint8_t MemoryStream::ReadByte()
{
    return ReadValue<uint8_t>(*this);
}
uint16_t MemoryStream::ReadWord()
{
    return ReadValue<uint16_t>(*this);
}
uint32_t MemoryStream::ReadDword()
{
    return ReadValue<uint32_t>(*this);
}
float MemoryStream::ReadFloat()
{
    return ReadValue<float>(*this);
}
double MemoryStream::ReadDouble()
{
    return ReadValue<double>(*this);
}
