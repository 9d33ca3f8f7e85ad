#include <algorithm>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

namespace
{
// Formats whose every byte is one whole 8-bit channel: their bilinear halving filters each byte alone.
bool HasByteChannels(TextureFormat format)
{
    return format == kTexFormatRGB24 || format == kTexFormatRGBA32 || format == kTexFormatARGB32 ||
           format == kTexFormatBGRA32;
}

// The bilinear halving of an even-sized level written out: its samples fall at the middle of each 2 x 2
// block, so every byte is the mean of the pair means of its row pair, each rounded down, exactly what the
// filtered blit computes, without its per-texel channel shifts (run-time chains such as a painted terrain's base map).
template <int bpp> void HalveByteChannels(uint8_t* dest, const uint8_t* source, int width, int height)
{
    const int nw = width / 2, nh = height / 2;
    const size_t rowBytes = size_t(width) * bpp;
    for (int y = 0; y < nh; ++y)
    {
        const uint8_t* top = source + rowBytes * (2 * y);
        const uint8_t* bottom = top + rowBytes;
        uint8_t* out = dest + size_t(nw) * bpp * y;
        for (int x = 0; x < nw; ++x, top += 2 * bpp, bottom += 2 * bpp, out += bpp)
            for (int c = 0; c < bpp; ++c)
                out[c] = uint8_t((((top[c] + top[bpp + c]) >> 1) + ((bottom[c] + bottom[bpp + c]) >> 1)) >> 1);
    }
}
} // namespace

void CreateMipMaps(uint8_t* data, int width, int height, int depth, TextureFormat format)
{
    // An empty first level has an empty chain (CalculateMipChainSize gives 0): there is nothing to fill.
    if (data == nullptr || !IsImageLayerFormat(format) || width <= 0 || height <= 0 || depth <= 0)
        return;
    const int bpp = GetBytesFromTextureFormat(format);
    const int levels = CalculateMipMapCount3D(width, height, depth);
    uint8_t* scratch = nullptr; // one slice of the first 3D level below level 0, reused for smaller ones
    uint8_t* level = data;
    int w = width, h = height, d = depth;
    for (int i = 0; i + 1 < levels; ++i)
    {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1), nd = std::max(d / 2, 1);
        const size_t sliceBytes = size_t(bpp) * w * h;
        const size_t nextSliceBytes = size_t(bpp) * nw * nh;
        uint8_t* next = level + sliceBytes * d;
        const bool halves = d < 2 && w % 2 == 0 && h % 2 == 0 && HasByteChannels(format);
        if (halves && bpp == 3)
            HalveByteChannels<3>(next, level, w, h);
        else if (halves)
            HalveByteChannels<4>(next, level, w, h);
        else if (d < 2)
        {
            BlitImage(ImageReference(nw, nh, nw * bpp, format, next), ImageReference(w, h, w * bpp, format, level), 2);
        }
        else
        {
            if (scratch == nullptr)
                scratch = static_cast<uint8_t*>(NORVO_MALLOC(kMemTempAlloc, nextSliceBytes + bpp));
            const ImageReference scratchView(nw, nh, nw * bpp, format, scratch);
            // With an odd depth the last slice does not contribute.
            for (int j = 0; j < nd; ++j)
            {
                uint8_t* out = next + nextSliceBytes * j;
                BlitImage(ImageReference(nw, nh, nw * bpp, format, out),
                          ImageReference(w, h, w * bpp, format, level + sliceBytes * (2 * j)), 2);
                BlitImage(scratchView, ImageReference(w, h, w * bpp, format, level + sliceBytes * (2 * j + 1)), 2);
                for (size_t k = 0; k < nextSliceBytes; ++k)
                    out[k] = uint8_t((out[k] + scratch[k]) >> 1);
            }
        }
        level = next;
        w = nw, h = nh, d = nd;
    }
    NORVO_FREE(kMemTempAlloc, scratch);
}
