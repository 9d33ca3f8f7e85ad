#pragma once
// Single pixels and rectangles of one image level in float or 8-bit colours, with the texture
// addressing rules (wrap mode 0 repeats, any other clamps). Except SetImagePixel, the routines take
// tightly packed levels. Refusals are logged and answer white (reads) or false (writes); none
// allocates image memory. The caller keeps other threads from writing the image meanwhile.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

class ImageReference;
struct ColorRGBA32;
struct ColorRGBAf;

void SetImagePixel(const ImageReference& image, int x, int y, int wrapMode, const ColorRGBAf& color);
ColorRGBA32 GetImagePixel32(const uint8_t* data, int width, int height, TextureFormat format, int wrapMode, int x,
                            int y);
// u and v in 0…1 over the whole image, without a half-texel offset.
ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, int wrapMode,
                                 float u, float v);
// Fills blockWidth × blockHeight colours row by row; leaves the output untouched when refused.
void GetImagePixels(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, ColorRGBAf* output);
bool SetImagePixels(uint8_t* data, int width, int height, TextureFormat format, int x, int y, int blockWidth,
                    int blockHeight, int arraySize, const ColorRGBAf* colors);
