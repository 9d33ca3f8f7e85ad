#pragma once
// Software decoder of PVRTC (version 1) textures, 2 and 4 bits per pixel, into RGBA32 pixels.
// Width and height must be powers of two: block and pixel coordinates wrap with bit masks.
#include <cstdint>

// Writes width × height pixels with rows destRowLength pixels apart. False (logged) for sizes that
// are not powers of two or a row length below the width.
bool DecompressPVRTC(const uint8_t* source, int width, int height, bool twoBitsPerPixel, int destRowLength,
                     uint8_t* dest);
// Index of block (column x, row y) in a grid of blocksWide × blocksHigh (powers of two).
uint32_t PvrtcMortonIndex(uint32_t x, uint32_t y, uint32_t blocksWide, uint32_t blocksHigh);
