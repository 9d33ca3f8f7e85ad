#pragma once
// Renders one graph output into a float RGBA image. Outputs are a pure function of the graph and the
// input values: the same values give the same pixels on every run and thread.
#include <cstdint>
#include <functional>
#include <map>

#include "Platform/ProceduralKit/KitMemory.h"
#include "Platform/ProceduralKit/PackageFormat.h"

namespace ProceduralKit
{
struct InputValue
{
    float value[4] = {};
};
// Input values by UID; graph defaults where a UID is missing.
typedef std::map<uint32_t, InputValue> InputValues;

// The graph's "$outputsize" as (log2 width, log2 height), each clamped to 0-11; 8 (256) without one.
void GraphOutputSize(const Graph& graph, const InputValues& values, int& width, int& height);

// The pixels of an image input (by UID) at width x height, four 8-bit channels per texel, valid until
// the next fetch; null gives transparent black.
typedef std::function<const uint8_t*(uint32_t inputUID, int width, int height)> ImageFetch;

// width x height x 4 floats from memory, null when it cannot be had; the caller frees it there.
float* RenderGraphNode(const Graph& graph, int node, const InputValues& values, int width, int height,
                       const KitMemory& memory, const ImageFetch& fetchImage = ImageFetch());
} // namespace ProceduralKit
