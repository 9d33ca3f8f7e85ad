#pragma once
// The incremental variant of MurmurHash2 (multiplier 0x5bd1e995, shift 24); 32-bit words are read
// little-endian whatever the host, so hashes match across platforms.
#include <cstddef>
#include <cstdint>

uint32_t MurmurHash2A(const void* bytes, size_t length, uint32_t seed);
