#pragma once
// Decodes the blocks of a PVRTC or ETC2 texture into RGBA32 pixels on the CPU, for devices without
// the format and for readable pixels. False (nothing written) for any other format.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

// destRowLength is in pixels; PVRTC ignores destHeight and needs power-of-two sizes.
bool DecodeCompressedTexture(TextureFormat format, int width, int height, const uint8_t* source, int destRowLength,
                             int destHeight, uint8_t* dest);
// The same; the extra argument is ignored.
bool DecodeCompressedTexture(TextureFormat format, int width, int height, const uint8_t* source, int destRowLength,
                             int destHeight, uint8_t* dest, int ignored);
