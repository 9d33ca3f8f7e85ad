/*
 * Packs a network view id into the fewest bits its number and prefix allow, and unpacks it again.
 * Leading bits choose the form: Write picks the 16-bit one when the values fit and a 32-bit one
 * otherwise, and Read follows the same bits back. Both go through WriteField and ReadField, which
 * must keep the same byte order and widths, or peers would decode different ids.
 */
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"

#include <cstdio>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

namespace
{
const uint32_t kLargestShortSceneID = 1023;
const uint32_t kLargestShortLevelPrefix = 15;
const uint32_t kLargest14Bits = 16383;
const uint32_t kLargest15Bits = 32767;
const uint32_t kLargest29Bits = 536870911;

// The value's bytes from the least significant; the last partial byte gives its low bits.
void WriteField(BitStream& stream, uint32_t value, uint32_t bitCount)
{
    // Spelled out by shifts so the stream does not depend on the machine's byte order. The id 1000
    // (0x3E8) in 10 bits goes as the byte 0xE8, then the two low bits of 0x03.
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    stream.WriteBits(bytes, bitCount);
}

uint32_t ReadField(BitStream& stream, uint32_t bitCount)
{
    // Zeroed first, since a field shorter than 32 bits leaves the upper bytes untouched and they
    // are still combined below.
    uint8_t bytes[4] = {};
    stream.ReadBits(bytes, bitCount);
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
} // namespace

NetworkViewID NetworkViewID::SceneID(uint32_t id)
{
    NetworkViewID result;
    result.m_ID = id;
    result.m_Type = kSceneID;
    return result;
}

NetworkViewID NetworkViewID::AllocatedID(uint32_t id)
{
    NetworkViewID result;
    result.m_ID = id;
    result.m_Type = kAllocatedID;
    return result;
}

std::string NetworkViewID::ToString() const
{
    // The longest text is 9 + 10 + 15 + 10 = 44 characters and a terminator, so it fits.
    char text[128];
    if (m_Type == kSceneID)
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", m_ID, levelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %u", m_ID);
    return text;
}

bool NetworkViewID::Write(BitStream& stream) const
{
    // Any type other than allocated travels as a scene id.
    if (m_Type != kAllocatedID)
    {
        // Both values must fit: id 1023 with prefix 15 takes 16 bits, while id 1024 or prefix 16
        // moves to the 32-bit form.
        if (m_ID <= kLargestShortSceneID && levelPrefix <= kLargestShortLevelPrefix)
        {
            stream.Write0();
            stream.Write0();
            WriteField(stream, levelPrefix, 4);
            WriteField(stream, m_ID, 10);
            return true;
        }
        // Tested before the first bit is written, so a refused id leaves the stream as it was.
        if (m_ID > kLargest14Bits || levelPrefix > kLargest15Bits)
            return false;
        stream.Write1();
        stream.Write0();
        stream.Write0();
        WriteField(stream, levelPrefix, 15);
        WriteField(stream, m_ID, 14);
        return true;
    }
    if (m_ID <= kLargest14Bits)
    {
        stream.Write0();
        stream.Write1();
        WriteField(stream, m_ID, 14);
        return true;
    }
    if (m_ID > kLargest29Bits)
        return false;
    stream.Write1();
    stream.Write0();
    stream.Write1();
    WriteField(stream, m_ID, 29);
    return true;
}

bool NetworkViewID::Read(BitStream& stream)
{
    *this = GetUnassigned();
    // 16 bits is the shortest form, so the two leading bits can be read without another check.
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool longForm = false, wideForm = false, allocated = false;
    stream.ReadBit(longForm);
    if (longForm)
    {
        stream.ReadBit(wideForm);
        // Two bits are gone by now, which leaves 30 of a 32-bit form or 62 of a 64-bit one.
        if (stream.GetNumberOfUnreadBits() < (wideForm ? 62u : 30u))
            return false;
    }
    stream.ReadBit(allocated);
    // The 64-bit form is reserved: it is never written and carries nothing readable.
    if (wideForm)
    {
        m_Type = allocated ? kAllocatedID : kSceneID;
        return true;
    }
    if (allocated)
    {
        m_Type = kAllocatedID;
        m_ID = ReadField(stream, longForm ? 29 : 14);
        return true;
    }
    m_Type = kSceneID;
    levelPrefix = ReadField(stream, longForm ? 15 : 4);
    m_ID = ReadField(stream, longForm ? 14 : 10);
    return true;
}

template <class TransferFunction> void NetworkViewID::Transfer(TransferFunction& transfer)
{
    // levelPrefix is left out, so reading leaves the prefix the object already had.
    TRANSFER(m_ID);
    TRANSFER(m_Type);
}

NORVO_INSTANTIATE_SERIALIZE(NetworkViewID)
