#pragma once
// One level of a compressed texture decoded into an RGBA32 image: DXT by its block decoder, PVRTC
// and ETC2 by the compressed-texture decoder. False (image untouched) for formats without a decoder.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

class Image;

// The image becomes decodeWidth × decodeHeight RGBA32 (sizes already rounded to the format's blocks).
bool DecodeTextureLevelToRGBA32(TextureFormat format, const uint8_t* source, int decodeWidth, int decodeHeight,
                                Image& image);
