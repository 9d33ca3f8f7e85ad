#pragma once
// The ICMP echo request the ping sends: 64 bytes of type 8, code 0, identifier 0, sequence 0, then
// 55 bytes of 'X' and a closing 0, under the Internet checksum.
#include <cstddef>
#include <cstdint>

const size_t kIcmpEchoSize = 64;

// RFC 1071: 16-bit words in memory order, an odd last byte added alone, carries folded, the
// complement. Stored back in memory order it makes the sum over the whole message 0.
uint16_t InternetChecksum(const void* data, size_t length);
void BuildEchoRequest(uint8_t (&message)[kIcmpEchoSize]);
