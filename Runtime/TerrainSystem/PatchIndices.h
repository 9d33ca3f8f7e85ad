#pragma once
// The sixteen triangle strips of a terrain patch's 17 x 17 vertex grid (vertex (a, b) at 17a + b), one
// per edge mask: bit s set means side s (0: a = 0, 1: a = 16, 2: b = 16, 3: b = 0) uses all of its
// vertices; clear means it is stitched to a coarser neighbour and uses only its even vertices. Each
// strip is built on its first request and shared by every patch until runtime cleanup. Main thread
// only: the lazy build takes no lock.
//
//     int count;
//     const uint16_t* strip = GetPatchIndices(edgeMask, count);
#include <cstdint>

// Only the low four bits of mask count. Count 0 (and no indices) when the grid makes no single strip.
const uint16_t* GetPatchIndices(int mask, int& count);
// The triangle list a mask's strip is made from, three indices a triangle.
void BuildPatchTriangleList(int mask, uint32_t* out, int& count);
