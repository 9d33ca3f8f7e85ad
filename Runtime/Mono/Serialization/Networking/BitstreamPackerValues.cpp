// The typed pack operations of BitstreamPacker: wire forms, change bits and delta decisions.
#include <cmath>
#include <cstring>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/StringCompressor.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"

namespace
{
// Each codec gives a type's wire form, its change test and how it goes into the next state.
struct CharCodec
{
    static constexpr bool kFailedReadClearsOk = true;
    void Write(BitStream& stream, char value) const { stream.WriteUInt8(static_cast<uint8_t>(value)); }
    bool Read(BitStream& stream, char& value) const
    {
        uint8_t byte = 0;
        if (!stream.ReadUInt8(byte))
            return false;
        value = static_cast<char>(byte);
        return true;
    }
    bool Same(char a, char b) const { return a == b; }
    void Store(BitstreamPacker& packer, char value) const { packer.WriteStateChar(static_cast<uint8_t>(value)); }
};

struct ShortCodec
{
    static constexpr bool kFailedReadClearsOk = true;
    void Write(BitStream& stream, int16_t value) const { stream.WriteUInt16(static_cast<uint16_t>(value)); }
    bool Read(BitStream& stream, int16_t& value) const
    {
        uint16_t bits = 0;
        if (!stream.ReadUInt16(bits))
            return false;
        value = static_cast<int16_t>(bits);
        return true;
    }
    bool Same(int16_t a, int16_t b) const { return a == b; }
    void Store(BitstreamPacker& packer, int16_t value) const { packer.WriteStateShort(value); }
};

struct IntCodec
{
    static constexpr bool kFailedReadClearsOk = true;
    void Write(BitStream& stream, int32_t value) const { stream.WriteUInt32(static_cast<uint32_t>(value)); }
    bool Read(BitStream& stream, int32_t& value) const
    {
        uint32_t bits = 0;
        if (!stream.ReadUInt32(bits))
            return false;
        value = static_cast<int32_t>(bits);
        return true;
    }
    bool Same(int32_t a, int32_t b) const { return a == b; }
    void Store(BitstreamPacker& packer, int32_t value) const { packer.WriteStateInt(value); }
};

struct FloatCodec
{
    static constexpr bool kFailedReadClearsOk = true;
    float maxDelta;
    void Write(BitStream& stream, float value) const
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        stream.WriteUInt32(bits);
    }
    bool Read(BitStream& stream, float& value) const
    {
        uint32_t bits = 0;
        if (!stream.ReadUInt32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    // Strictly less: a maximum delta of 0 sends every float.
    bool Same(float a, float b) const { return std::fabs(a - b) < maxDelta; }
    void Store(BitstreamPacker& packer, float value) const { packer.WriteStateFloat(value); }
};

struct ViewIDCodec
{
    static constexpr bool kFailedReadClearsOk = true;
    void Write(BitStream& stream, const NetworkViewID& value) const
    {
        if (!value.Write(stream))
            NORVO_ERROR(("Network: the view id " + value.ToString() + " is too large to be sent").c_str());
    }
    bool Read(BitStream& stream, NetworkViewID& value) const { return value.Read(stream); }
    bool Same(const NetworkViewID& a, const NetworkViewID& b) const { return a == b; }
    void Store(BitstreamPacker& packer, const NetworkViewID& value) const { packer.WriteStateViewID(value); }
};

struct StringCodec
{
    // A text that cannot be decoded is no missing bits: it keeps the packer's ok flag.
    static constexpr bool kFailedReadClearsOk = false;
    void Write(BitStream& stream, const std::string& value) const
    {
        StringCompressor::EncodeString(value, StringCompressor::kMaximumStringLength, stream, 0);
    }
    bool Read(BitStream& stream, std::string& value) const
    {
        return StringCompressor::DecodeString(value, StringCompressor::kMaximumStringLength, stream, 0);
    }
    bool Same(const std::string& a, const std::string& b) const { return a == b; }
    void Store(BitstreamPacker& packer, const std::string& value) const { packer.WriteStateString(value); }
};
} // namespace

uint32_t BitstreamPacker::ReadPreviousWord(uint32_t size)
{
    uint32_t word = 0;
    if (static_cast<uint64_t>(m_ReadPosition) + size <= m_PreviousStateSize)
    {
        const uint8_t* at = m_PreviousState + m_ReadPosition;
        if (size == 4)
            word = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                   static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
        else
            for (uint32_t i = 0; i < size; ++i)
                word |= static_cast<uint32_t>(at[i]) << (8 * i);
    }
    m_ReadPosition = m_ReadPosition > UINT32_MAX - size ? UINT32_MAX : m_ReadPosition + size;
    return word;
}

NetworkViewID BitstreamPacker::ReadPreviousViewID()
{
    NetworkViewID id;
    id.levelPrefix = ReadPreviousWord(4);
    id.m_ID = ReadPreviousWord(4);
    id.m_Type = ReadPreviousWord(4);
    return id;
}

template <class T, class Codec> void BitstreamPacker::PackValue(T& value, const T& previous, const Codec& codec)
{
    if (!IsDelta())
    {
        if (!m_Reading)
        {
            codec.Write(*m_Stream, value);
            m_Changed = true;
        }
        else if (!codec.Read(*m_Stream, value) && Codec::kFailedReadClearsOk)
        {
            m_ReadOK = false;
        }
        return;
    }
    if (m_Reading)
    {
        bool sent = false;
        if (!m_Stream->ReadBit(sent))
        {
            m_ReadOK = false;
            value = previous;
        }
        else if (!sent)
        {
            value = previous;
        }
        else if (!codec.Read(*m_Stream, value))
        {
            if (Codec::kFailedReadClearsOk)
                m_ReadOK = false;
            value = previous;
        }
        codec.Store(*this, value);
        return;
    }
    if (codec.Same(value, previous))
    {
        m_Stream->Write0();
        codec.Store(*this, previous);
        return;
    }
    m_Stream->Write1();
    codec.Write(*m_Stream, value);
    codec.Store(*this, value);
    m_Changed = true;
}

void BitstreamPacker::PackBool(bool& value)
{
    if (!IsDelta())
    {
        if (!m_Reading)
        {
            m_Stream->WriteBit(value);
            m_Changed = true;
        }
        else if (!m_Stream->ReadBit(value))
        {
            m_ReadOK = false;
        }
        return;
    }
    // A bool is its own change bit: it always costs one bit.
    const uint8_t previous = static_cast<uint8_t>(ReadPreviousWord(1));
    if (m_Reading)
    {
        if (!m_Stream->ReadBit(value))
            m_ReadOK = false;
        WriteStateBool(value ? 1 : 0);
        return;
    }
    m_Stream->WriteBit(value);
    const uint8_t byte = value ? 1 : 0;
    if (byte == previous)
    {
        WriteStateBool(previous ? 1 : 0);
        return;
    }
    WriteStateBool(byte);
    m_Changed = true;
}

void BitstreamPacker::PackChar(char& value)
{
    const char previous = IsDelta() ? static_cast<char>(ReadPreviousWord(1)) : 0;
    PackValue(value, previous, CharCodec());
}

void BitstreamPacker::PackShort(int16_t& value)
{
    const int16_t previous = IsDelta() ? static_cast<int16_t>(ReadPreviousWord(2)) : 0;
    PackValue(value, previous, ShortCodec());
}

void BitstreamPacker::PackInt(int32_t& value)
{
    const int32_t previous = IsDelta() ? static_cast<int32_t>(ReadPreviousWord(4)) : 0;
    PackValue(value, previous, IntCodec());
}

void BitstreamPacker::PackFloat(float& value, float maxDelta)
{
    float previous = 0.0f;
    if (IsDelta())
    {
        const uint32_t bits = ReadPreviousWord(4);
        std::memcpy(&previous, &bits, 4);
    }
    PackValue(value, previous, FloatCodec{maxDelta});
}

void BitstreamPacker::PackVector3(Vector3f& value, float maxDelta)
{
    PackFloat(value.x, maxDelta);
    PackFloat(value.y, maxDelta);
    PackFloat(value.z, maxDelta);
}

void BitstreamPacker::PackQuaternion(Quaternionf& value, float maxDelta)
{
    PackFloat(value.x, maxDelta);
    PackFloat(value.y, maxDelta);
    PackFloat(value.z, maxDelta);
    PackFloat(value.w, maxDelta);
}

void BitstreamPacker::PackViewID(NetworkViewID& value)
{
    const NetworkViewID previous = IsDelta() ? ReadPreviousViewID() : NetworkViewID();
    PackValue(value, previous, ViewIDCodec());
}

void BitstreamPacker::PackString(std::string& value)
{
    std::string previous;
    if (IsDelta())
        ReadStateString(previous);
    PackValue(value, previous, StringCodec());
}

void BitstreamPacker::PackBytes(uint8_t* data, uint32_t byteCount)
{
    if (!m_Reading)
    {
        m_Stream->WriteBytes(data, byteCount);
        m_Changed = true;
    }
    else if (!m_Stream->ReadBytes(data, byteCount))
    {
        m_ReadOK = false;
    }
}
