#pragma once
#include <cstddef>
#include <cstdint>

// The published 64-bit MurmurHash2 variant, unchanged, reading blocks as little-endian.
uint64_t MurmurHash64A(const void* bytes, size_t length, uint64_t seed);
