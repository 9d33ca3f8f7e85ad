/*
 * Serialises the connection request and its answer, and validates both when they are read back.
 * Each reader accepts only a message whose length agrees exactly with its contents, so a missing
 * or surplus byte rejects it. The readers fill the caller's struct as they go, so its fields mean
 * something only when they return true.
 */
#include "Platform/NetKit/NetHandshake.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"

namespace
{
const uint8_t kRequestMagic = 0x4E; // 'N'
const uint8_t kProtocolVersion = 2;
} // namespace

void WriteHandshakeRequest(BitStream& output, const NetHandshakeRequest& request)
{
    output.WriteUInt8(kRequestMagic);
    output.WriteUInt8(kProtocolVersion);
    output.WriteUInt64(request.guid.g);
    output.WriteUInt64(request.time);
    // A longer password is cut, not refused, because ReadHandshakeRequest rejects lengths over the
    // maximum. NetPeer::SetIncomingPassword cuts at the same length, so the two ends of an
    // overlong password still match.
    const size_t length =
        request.password.size() < kNetMaximumPasswordLength ? request.password.size() : kNetMaximumPasswordLength;
    output.WriteUInt16(static_cast<uint16_t>(length));
    output.WriteBytes(request.password.data(), length);
    output.WriteUInt8(request.wantsSecurity ? 1 : 0);
    output.WriteBytes(request.publicKey, kNetPublicKeyBytes);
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
    // Ties the claimed length to the bytes really there before the password is resized: a 5-byte
    // password must be followed by exactly 1 + kNetPublicKeyBytes more.
    if (passwordLength > kNetMaximumPasswordLength ||
        passwordLength + 1 + kNetPublicKeyBytes != stream.GetNumberOfUnreadBits() / 8)
        return false;
    request.password.resize(passwordLength);
    uint8_t flags = 0;
    if (!stream.ReadBytes(&request.password[0], passwordLength) || !stream.ReadUInt8(flags) || flags > 1)
        return false;
    request.wantsSecurity = flags == 1;
    return stream.ReadBytes(request.publicKey, kNetPublicKeyBytes);
}

void WriteHandshakeAnswer(BitStream& output, const NetHandshakeAnswer& answer)
{
    output.WriteUInt8(answer.code);
    output.WriteUInt64(answer.guid.g);
    output.WriteUInt64(answer.time);
    answer.seenAddress.Write(output);
    output.WriteUInt8(answer.secure ? 1 : 0);
    if (answer.secure)
        output.WriteBytes(answer.publicKey, kNetPublicKeyBytes);
}

bool ReadHandshakeAnswer(const uint8_t* data, size_t length, NetHandshakeAnswer& answer)
{
    // Code, GUID, time, address (4 + 2 bytes) and secure flag: 24 bytes. The key is the only
    // optional part, so the length alone tells whether it is there.
    const size_t plainLength = 1 + 8 + 8 + 6 + 1;
    if (length != plainLength && length != plainLength + kNetPublicKeyBytes)
        return false;
    BitStream stream(data, length);
    stream.ReadUInt8(answer.code);
    if (answer.code != kNetConnectionRequestAccepted && answer.code != kNetAlreadyConnected &&
        answer.code != kNetNoFreeIncomingConnections && answer.code != kNetInvalidPassword)
        return false;
    stream.ReadUInt64(answer.guid.g);
    stream.ReadUInt64(answer.time);
    uint8_t secure = 0;
    // The flag must agree with the length: a 1 without a key fails, and so does a 0 with one.
    if (!answer.seenAddress.Read(stream) || !stream.ReadUInt8(secure) || secure != (length != plainLength ? 1 : 0))
        return false;
    answer.secure = secure == 1;
    return !answer.secure || stream.ReadBytes(answer.publicKey, kNetPublicKeyBytes);
}

bool PasswordsMatch(const std::string& expected, const std::string& given)
{
    // Differences are only ever added, and the loop has no early exit. Characters past the end of
    // expected count as 0, so the length bit set here is what keeps "ab" from matching "ab"
    // followed by a zero byte.
    unsigned difference = expected.size() == given.size() ? 0u : 1u;
    for (size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned>(given[i] ^ (i < expected.size() ? expected[i] : 0));
    return difference == 0;
}
