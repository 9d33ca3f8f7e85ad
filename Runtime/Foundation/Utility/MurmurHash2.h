#pragma once
// MurmurHash2 (multiplier 0x5bd1e995, shift 24) of a byte range; words are read in host order.
#include <cstddef>
#include <cstdint>

uint32_t MurmurHash2(const void* bytes, size_t length, uint32_t seed);
