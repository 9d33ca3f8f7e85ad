#pragma once
// Vertex welding for collision-mesh extraction.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

// Merges vertices with identical positions (compared as floats, so -0 equals 0 and NaN never matches),
// keeping the first occurrence of each in order. `remap` gets one entry per input vertex: its kept
// vertex. When nothing merges it answers false and leaves positions and indices as they were; otherwise
// it shortens the positions to the kept ones, rewrites the indices through the remap table and answers
// true. An index beyond the input vertices names no vertex and is left unchanged.
bool WeldVertices(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices, std::vector<uint16_t>& remap);
