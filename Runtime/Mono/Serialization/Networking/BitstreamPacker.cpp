#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"

#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// A state is one object's synchronised values; a stored length beyond this is damage, not data.
const uint32_t kLargestStateBlock = 16u * 1024u * 1024u;

void StoreLittleEndian32(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}
} // namespace

BitstreamPacker::BitstreamPacker(BitStream* stream, std::vector<uint8_t>* newState, const uint8_t* previousState,
                                 size_t previousStateSize, bool reading)
    : m_Stream(stream), m_PreviousState(previousState),
      m_PreviousStateSize(previousState ? static_cast<uint32_t>(previousStateSize) : 0u), m_NewState(newState),
      m_Reading(reading)
{
}

BitstreamPacker::BitstreamPacker(BitStream* stream, bool reading)
    : BitstreamPacker(stream, nullptr, nullptr, 0, reading)
{
}

uint8_t* BitstreamPacker::Reserve(size_t count)
{
    if (!m_NewState)
    {
        NORVO_ERROR("BitstreamPacker: a state value was written to a message without a delta state");
        return nullptr;
    }
    const size_t end = static_cast<size_t>(m_WritePosition) + count;
    if (m_NewState->size() < end)
        m_NewState->resize(end);
    uint8_t* at = m_NewState->data() + m_WritePosition;
    m_WritePosition = static_cast<uint32_t>(end);
    return at;
}

void BitstreamPacker::WriteRaw(const void* bytes, size_t count)
{
    // Appending at the end is the common case (the sending side): no zero fill before the copy.
    if (m_NewState && m_WritePosition == m_NewState->size())
    {
        const uint8_t* first = static_cast<const uint8_t*>(bytes);
        m_NewState->insert(m_NewState->end(), first, first + count);
        m_WritePosition += static_cast<uint32_t>(count);
        return;
    }
    if (uint8_t* at = Reserve(count))
        std::memcpy(at, bytes, count);
}

void BitstreamPacker::WriteStateBool(uint8_t value)
{
    WriteRaw(&value, 1);
}

void BitstreamPacker::WriteStateChar(uint8_t value)
{
    WriteRaw(&value, 1);
}

void BitstreamPacker::WriteStateShort(int16_t value)
{
    const uint16_t bits = static_cast<uint16_t>(value);
    const uint8_t bytes[2] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8)};
    WriteRaw(bytes, 2);
}

void BitstreamPacker::WriteStateInt(int32_t value)
{
    uint8_t bytes[4];
    StoreLittleEndian32(bytes, static_cast<uint32_t>(value));
    WriteRaw(bytes, 4);
}

void BitstreamPacker::WriteStateFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    uint8_t bytes[4];
    StoreLittleEndian32(bytes, bits);
    WriteRaw(bytes, 4);
}

void BitstreamPacker::WriteStateViewID(const NetworkViewID& value)
{
    uint8_t bytes[12];
    StoreLittleEndian32(bytes, value.levelPrefix);
    StoreLittleEndian32(bytes + 4, value.m_ID);
    StoreLittleEndian32(bytes + 8, value.m_Type);
    WriteRaw(bytes, 12);
}

void BitstreamPacker::WriteStateString(const std::string& value)
{
    const uint32_t length = static_cast<uint32_t>(value.size());
    WriteStateBytes(reinterpret_cast<const uint8_t*>(value.data()), length);
}

void BitstreamPacker::WriteStateBytes(const uint8_t* data, const uint32_t& length)
{
    uint8_t* at = Reserve(4 + static_cast<size_t>(length));
    if (!at)
        return;
    StoreLittleEndian32(at, length);
    if (length && data)
        std::memcpy(at + 4, data, length);
}

bool BitstreamPacker::ReadLength(uint32_t& length)
{
    if (static_cast<uint64_t>(m_ReadPosition) + 4 > m_PreviousStateSize)
        return false;
    const uint8_t* at = m_PreviousState + m_ReadPosition;
    length = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
             static_cast<uint32_t>(at[3]) << 24;
    m_ReadPosition += 4;
    return true;
}

void BitstreamPacker::ReadStateString(std::string& out)
{
    out.clear();
    uint32_t length = 0;
    if (!ReadLength(length))
        return;
    const uint64_t end = static_cast<uint64_t>(m_ReadPosition) + length;
    if (end <= m_PreviousStateSize)
        out.assign(reinterpret_cast<const char*>(m_PreviousState + m_ReadPosition), length);
    // Saturates instead of wrapping, so a position past the end stays past it.
    m_ReadPosition = end > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(end);
}

void BitstreamPacker::ReadStateBytes(uint8_t*& block, uint32_t& length)
{
    uint32_t stored = 0;
    if (!ReadLength(stored))
        return;
    const uint64_t end = static_cast<uint64_t>(m_ReadPosition) + stored;
    if (stored > kLargestStateBlock)
    {
        NORVO_ERROR("BitstreamPacker: a state block claims more bytes than any state holds");
        block = nullptr;
        length = 0;
        m_ReadPosition = UINT32_MAX;
        return;
    }
    block = new uint8_t[stored]();
    length = stored;
    if (end <= m_PreviousStateSize)
        std::memcpy(block, m_PreviousState + m_ReadPosition, stored);
    m_ReadPosition = end > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(end);
}
