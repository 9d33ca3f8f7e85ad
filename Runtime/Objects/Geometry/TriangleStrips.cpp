/*
 * Two templates slide a three-index window over a strip: one counts the triangles with distinct
 * indices, the other writes them as a list. The functions for each index width forward to them,
 * and appending counts first to size the array. The way back runs a TriangleStripifier over the
 * list and copies its joined strip out.
 */
#include "Runtime/Objects/Geometry/TriangleStrips.h"

#include "Runtime/Objects/Geometry/TriangleStripifier.h"

#include <vector>

namespace
{
template <typename In> int CountTriangles(const In* strip, int indexCount)
{
    int count = 0;
    for (int k = 0; k + 2 < indexCount; ++k)
    {
        In a = strip[k], b = strip[k + 1], c = strip[k + 2];
        if (a != b && b != c && a != c)
            ++count;
    }
    return count;
}

template <typename In, typename Out> void WriteTriangles(const In* strip, int indexCount, Out* output)
{
    for (int k = 0; k + 2 < indexCount; ++k)
    {
        In a = strip[k], b = strip[k + 1], c = strip[k + 2];
        if (a == b || b == c || a == c)
            continue;
        // Parity comes from the strip position, not from the triangles written, so dropped ones do
        // not disturb the winding: strip 0, 1, 2, 3 gives (0, 1, 2) and (2, 1, 3).
        if (k & 1)
        {
            *output++ = b;
            *output++ = a;
        }
        else
        {
            *output++ = a;
            *output++ = b;
        }
        *output++ = c;
    }
}

template <typename In> void AppendTriangles(const In* strip, int indexCount, IndexArray& triangles)
{
    size_t oldSize = triangles.size();
    // The resize may move the array, so strip must not point into it.
    triangles.resize(oldSize + 3 * (size_t)CountTriangles(strip, indexCount), 0);
    WriteTriangles(strip, indexCount, triangles.data() + oldSize);
}
} // namespace

int CountStripTriangles16(const uint16_t* strip, int indexCount)
{
    return CountTriangles(strip, indexCount);
}
int CountStripTriangles32(const uint32_t* strip, int indexCount)
{
    return CountTriangles(strip, indexCount);
}

void WriteStripTriangles16(const uint16_t* strip, int indexCount, uint16_t* output)
{
    WriteTriangles(strip, indexCount, output);
}
void WriteStripTriangles16To32(const uint16_t* strip, int indexCount, uint32_t* output)
{
    WriteTriangles(strip, indexCount, output);
}
void WriteStripTriangles32(const uint32_t* strip, int indexCount, uint32_t* output)
{
    WriteTriangles(strip, indexCount, output);
}

void AppendStripAsTriangles16(const uint16_t* strip, int indexCount, IndexArray& triangles)
{
    AppendTriangles(strip, indexCount, triangles);
}
void AppendStripAsTriangles32(const uint32_t* strip, int indexCount, IndexArray& triangles)
{
    AppendTriangles(strip, indexCount, triangles);
}

bool ConvertTrianglesToStrip(const uint32_t* triangles, int indexCount, IndexArray& strip)
{
    // Cleared before the list is read, so triangles must not point into strip.
    strip.clear();
    if (indexCount <= 0 || !triangles)
        return false;

    TriangleStripifier stripifier;
    TriangleStripifier::Result result;
    // One or two trailing indices are ignored: 7 indices make 2 triangles.
    if (!stripifier.Init(static_cast<uint32_t>(indexCount / 3), triangles, nullptr) || !stripifier.Compute(result) ||
        result.stripCount != 1)
        return false;

    const uint32_t length = result.lengths[0];
    // A new array with the same label is reserved to the strip's length, so spare room from
    // earlier use is given back.
    if (strip.capacity() != length)
    {
        IndexArray fresh(strip.get_allocator());
        fresh.reserve(length);
        strip.swap(fresh);
    }
    // The result points into the local stripifier, so its indices are copied out before returning.
    strip.assign(result.indices, result.indices + length);
    return true;
}
