#pragma once
// Private to the decoders: one decoded 4×4 block (16 RGBA32 texels row by row) into a tightly packed
// RGBA32 image, clipped to it.
#include <algorithm>
#include <cstdint>
#include <cstring>

inline void CopyBlockToImage(const uint8_t* texels, int blockX, int blockY, uint8_t* dest, int destWidth,
                             int destHeight)
{
    const int rows = std::min(4, destHeight - 4 * blockY), columns = std::min(4, destWidth - 4 * blockX);
    for (int r = 0; r < rows; ++r)
        std::memcpy(dest + (size_t(4 * blockY + r) * destWidth + 4 * blockX) * 4, texels + r * 16, size_t(columns) * 4);
}
