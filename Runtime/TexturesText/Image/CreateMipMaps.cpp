#include <algorithm>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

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
        if (d < 2)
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
