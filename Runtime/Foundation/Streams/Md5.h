#pragma once
// MD5 (RFC 1321) of a byte range: the digest the cloud's version names and the device identifier use.
#include <cstddef>
#include <cstdint>

void ComputeMd5(const void* bytes, size_t length, uint8_t digest[16]);
