#include "Platform/NetKit/NetHandshake.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"

namespace
{
const uint8_t kRequestMagic = 0x4E; // 'N'
const uint8_t kProtocolVersion = 1;
} // namespace

void WriteHandshakeRequest(BitStream& output, const NetHandshakeRequest& request)
{
    output.WriteUInt8(kRequestMagic);
    output.WriteUInt8(kProtocolVersion);
    output.WriteUInt64(request.guid.g);
    output.WriteUInt64(request.time);
    const size_t length =
        request.password.size() < kNetMaximumPasswordLength ? request.password.size() : kNetMaximumPasswordLength;
    output.WriteUInt16(static_cast<uint16_t>(length));
    output.WriteBytes(request.password.data(), length);
}

bool ReadHandshakeRequest(const uint8_t* data, size_t length, NetHandshakeRequest& request)
{
    BitStream stream(data, length);
    uint8_t magic = 0, version = 0;
    uint16_t passwordLength = 0;
    if (!stream.ReadUInt8(magic) || !stream.ReadUInt8(version) || magic != kRequestMagic ||
        version != kProtocolVersion || !stream.ReadUInt64(request.guid.g) || !stream.ReadUInt64(request.time) ||
        !stream.ReadUInt16(passwordLength))
        return false;
    if (passwordLength > kNetMaximumPasswordLength || passwordLength != stream.GetNumberOfUnreadBits() / 8)
        return false;
    request.password.resize(passwordLength);
    return stream.ReadBytes(&request.password[0], passwordLength);
}

void WriteHandshakeAnswer(BitStream& output, const NetHandshakeAnswer& answer)
{
    output.WriteUInt8(answer.code);
    output.WriteUInt64(answer.guid.g);
    output.WriteUInt64(answer.time);
    answer.seenAddress.Write(output);
}

bool ReadHandshakeAnswer(const uint8_t* data, size_t length, NetHandshakeAnswer& answer)
{
    if (length != 1 + 8 + 8 + 6)
        return false;
    BitStream stream(data, length);
    stream.ReadUInt8(answer.code);
    if (answer.code != kNetConnectionRequestAccepted && answer.code != kNetAlreadyConnected &&
        answer.code != kNetNoFreeIncomingConnections && answer.code != kNetInvalidPassword)
        return false;
    stream.ReadUInt64(answer.guid.g);
    stream.ReadUInt64(answer.time);
    return answer.seenAddress.Read(stream);
}

bool PasswordsMatch(const std::string& expected, const std::string& given)
{
    unsigned difference = expected.size() == given.size() ? 0u : 1u;
    for (size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned>(given[i] ^ (i < expected.size() ? expected[i] : 0));
    return difference == 0;
}
