#pragma once
// Packs a version text such as "4.6.3f1" into nibbles, most significant first:
// major tens, major units, minor, fix, release type, release number hundreds, tens, units.
// Release types: 'd' 2, 'a' 4, 'b' 6, 'f' and 'r' 8, 'p' 10, none 8, any other letter 0.
#include <cstdint>

uint32_t VersionStringToNumber(const char* text);
