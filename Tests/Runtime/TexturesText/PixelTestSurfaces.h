/*
 * Wraps byte vectors as tightly packed pixel surfaces and reads or writes single pixels in them as
 * little-endian words.
 */
#pragma once
// Small helpers for blitter and image tests: surfaces over byte vectors.
#include <cstdint>
#include <vector>

#include "Runtime/TexturesText/Blitter/PixelSurface.h"

inline PixelSurface MakeSurface(const PixelFormatDescriptor& format, int width, int height, std::vector<uint8_t>& bytes)
{
    const int rowBytes = width * format.BytesPerPixel();
    // The vector only ever grows. The surface keeps a raw pointer into it, so the vector must
    // outlive the surface and not be resized meanwhile.
    if (bytes.size() < size_t(rowBytes) * height)
        bytes.resize(size_t(rowBytes) * height);
    return PixelSurface{width, height, rowBytes, format, bytes.data()};
}

inline PixelSurface MakeSurface(TextureFormat format, int width, int height, std::vector<uint8_t>& bytes)
{
    return MakeSurface(GetPixelFormatDescriptor(format), width, height, bytes);
}

// Bytes 34 12 read as 0x1234; size may be at most 4.
inline uint32_t ReadWord(const std::vector<uint8_t>& bytes, size_t offset, int size)
{
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v |= uint32_t(bytes[offset + i]) << (8 * i);
    return v;
}

inline void WriteWord(std::vector<uint8_t>& bytes, size_t offset, int size, uint32_t v)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = uint8_t(v >> (8 * i));
}
