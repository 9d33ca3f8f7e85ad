/*
 * Builds and recognises the fixed-size ping and pong datagrams. The four public functions only
 * choose the magic; two shared helpers do the writing and the checking, and must agree on the byte
 * order of the clock.
 */
#include "Platform/NetKit/NetOfflineMessages.h"

#include <cstring>

namespace
{
// An ENet datagram never starts so: peer id 0xFFF with every header flag is only a connect, and
// a connect is longer than these messages.
const uint8_t kPingMagic[8] = {0xFF, 0xFF, 'N', 'V', 'P', 'I', 'N', 'G'};
const uint8_t kPongMagic[8] = {0xFF, 0xFF, 'N', 'V', 'P', 'O', 'N', 'G'};

void WriteOfflineMessage(uint8_t (&out)[kNetOfflineMessageSize], const uint8_t (&magic)[8], uint64_t time)
{
    std::memcpy(out, magic, 8);
    // Most significant byte first: the shift runs from 56 down to 0, so a time of 0x0102 ends as
    // 01 02 in bytes 14 and 15.
    for (int i = 0; i < 8; ++i)
        out[8 + i] = static_cast<uint8_t>(time >> (56 - 8 * i));
}

bool ReadOfflineMessage(const uint8_t* data, size_t length, const uint8_t (&magic)[8], uint64_t& time)
{
    // The length is tested first, so that memcmp cannot read past a short datagram; on failure
    // time is left untouched.
    if (length != kNetOfflineMessageSize || std::memcmp(data, magic, 8) != 0)
        return false;
    time = 0;
    for (int i = 0; i < 8; ++i)
        time = time << 8 | data[8 + i];
    return true;
}
} // namespace

void WriteUnconnectedPing(uint8_t (&out)[kNetOfflineMessageSize], uint64_t time)
{
    WriteOfflineMessage(out, kPingMagic, time);
}

void WriteUnconnectedPong(uint8_t (&out)[kNetOfflineMessageSize], uint64_t echoedTime)
{
    WriteOfflineMessage(out, kPongMagic, echoedTime);
}

bool ReadUnconnectedPing(const uint8_t* data, size_t length, uint64_t& time)
{
    return ReadOfflineMessage(data, length, kPingMagic, time);
}

bool ReadUnconnectedPong(const uint8_t* data, size_t length, uint64_t& echoedTime)
{
    return ReadOfflineMessage(data, length, kPongMagic, echoedTime);
}
