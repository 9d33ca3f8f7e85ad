#pragma once
// Conversion between triangle strips and triangle lists. Strip triangle k is
// (s[k], s[k+1], s[k+2]); odd triangles are written with their first two indices swapped so every
// triangle keeps its winding. Degenerate triangles (two equal indices), which strips use to join
// pieces, are dropped when a strip is expanded.
#include <cstdint>

#include "Runtime/Objects/Geometry/IndexArray.h"

// Non-degenerate triangles of a strip of indexCount indices (0 below 3).
int CountStripTriangles16(const uint16_t* strip, int indexCount);
int CountStripTriangles32(const uint32_t* strip, int indexCount);

// Write the non-degenerate triangles in strip order; output must hold 3 x the counted triangles.
void WriteStripTriangles16(const uint16_t* strip, int indexCount, uint16_t* output);
void WriteStripTriangles16To32(const uint16_t* strip, int indexCount, uint32_t* output);
void WriteStripTriangles32(const uint32_t* strip, int indexCount, uint32_t* output);

// Append the strip's triangles after what the array already holds.
void AppendStripAsTriangles16(const uint16_t* strip, int indexCount, IndexArray& triangles);
void AppendStripAsTriangles32(const uint32_t* strip, int indexCount, IndexArray& triangles);

// Turns a triangle list into one strip (strips joined by degenerate triangles). False, with strip left
// empty, for an empty list or one with an edge shared by three or more triangles.
bool ConvertTrianglesToStrip(const uint32_t* triangles, int indexCount, IndexArray& strip);
