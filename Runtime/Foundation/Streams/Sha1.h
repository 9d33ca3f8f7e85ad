#pragma once
// SHA-1 (FIPS 180-1) of a byte range as 40 lower-case hexadecimal characters.
#include <cstddef>
#include <string>

std::string ComputeSha1Hex(const void* bytes, size_t length);
