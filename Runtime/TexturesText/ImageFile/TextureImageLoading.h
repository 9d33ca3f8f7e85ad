#pragma once
// PNG and JPEG data loaded into a Texture2D: the texture is re-initialised only when its size or
// format differs from the image (keeping its mip flag). Main thread.
#include <cstddef>
#include <cstdint>

class Texture2D;

enum : int
{
    // Images downloaded from the web may not be larger than this on either side.
    kWebImageMaxSize = 4096,
};

// JPEG becomes RGB24.
bool LoadJPEGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, int maxSize);
// PNG becomes ARGB32.
bool LoadPNGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, int maxSize);
