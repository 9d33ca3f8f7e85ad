#pragma once
// Software decoder of DXT1, DXT3 and DXT5 (S3TC) blocks into RGBA32 pixels.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

// Decodes the blocks of a width × height area (rounded up to whole blocks; ⌈width / 4⌉ blocks per
// block row, block rows from the top) into a destWidth × destHeight RGBA32 image with rows of
// destWidth × 4 bytes; texels outside the destination are dropped. False for any other format.
bool DecompressDXTBlocks(TextureFormat format, int width, int height, const uint8_t* source, int destWidth,
                         int destHeight, uint8_t* dest);
// One 8- or 16-byte block into 16 RGBA32 texels, row by row.
void DecodeDXTBlock(TextureFormat format, const uint8_t* block, uint8_t* texels);
// Bytes of one 4x4 block: 8 for DXT1, 16 for DXT3 and DXT5.
int DXTBlockBytes(TextureFormat format);
