#pragma once
// Software decoders of ETC2 blocks (ETC1 blocks decode identically as ETC2 RGB) into RGBA32 pixels.
// Blocks are 4×4 texels, block rows from the top, ⌈width / 4⌉ blocks per row; 8 bytes of colour, or
// for RGBA8 8 bytes of EAC alpha followed by 8 of colour. The destination is destWidth × destHeight
// with rows of destWidth × 4 bytes; texels outside it are dropped.
#include <cstdint>

void DecompressETC2RGB(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight);
void DecompressETC2RGBA1(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight);
void DecompressETC2RGBA8(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight);

// One colour block given as its two big-endian 32-bit halves: high holds colours, codewords and the
// mode bits, low the texel indices. rgb receives 16 texels × 3 bytes in texel order row by row; alpha
// (or null) 16 bytes. With punchThrough the differential bit is the opaque bit.
void DecodeETC2RGBBlock(uint32_t low, uint32_t high, uint8_t* rgb, uint8_t* alpha, bool punchThrough);
