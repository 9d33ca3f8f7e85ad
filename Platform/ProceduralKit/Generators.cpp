/*
 * Evaluates a node graph into a float RGBA image. RenderGraphNode runs the nodes in index order up
 * to the target, gives each a full-size image that later nodes read as a source, and at the end
 * keeps just the target's image. A node's sources must therefore come before it in the list.
 * Parameters come from the caller's input values first and the graph's defaults second, and noise
 * is hashed from lattice position and seed, so nothing is remembered between calls.
 */
#include "Platform/ProceduralKit/Generators.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace ProceduralKit
{
namespace
{
const GraphInput* FindInputByName(const Graph& graph, const char* name)
{
    for (const GraphInput& input : graph.inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// A value in the map wins over the graph's default, and a UID found in neither reads as 0. The
// component must be 0 to 3.
float InputComponent(const Graph& graph, const InputValues& values, uint32_t uid, uint32_t component)
{
    auto found = values.find(uid);
    if (found != values.end())
        return found->second.value[component];
    for (const GraphInput& input : graph.inputs)
        if (input.uid == uid)
            return input.value[component];
    return 0.0f;
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    // Unsigned arithmetic wraps by definition. The shifts fold high bits down, which matters
    // because Lattice keeps just the low 16.
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Lattice(int x, int y, int period, uint32_t seed)
{
    // The second modulo brings negative positions into range: with period 8, -1 becomes 7 and 8
    // becomes 0. Opposite edges thus share lattice points, and the noise tiles.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) & 0xffffu) / 65535.0f;
}

// Tiling value noise: `cells` lattice cells across, octaves doubling the frequency.
float Noise(float u, float v, int cells, int octaves, uint32_t seed)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave)
    {
        int period = cells << octave;
        float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        // Smooths the fraction so the slope is zero at lattice lines, which hides the cell edges:
        // 0.25 becomes 0.15625.
        fx = fx * fx * (3.0f - 2.0f * fx);
        fy = fy * fy * (3.0f - 2.0f * fy);
        // A separate seed per octave keeps the finer layers from repeating the coarse one's
        // values.
        uint32_t octaveSeed = seed + static_cast<uint32_t>(octave) * 101u;
        float a = Lattice(x0, y0, period, octaveSeed), b = Lattice(x0 + 1, y0, period, octaveSeed);
        float c = Lattice(x0, y0 + 1, period, octaveSeed), d = Lattice(x0 + 1, y0 + 1, period, octaveSeed);
        sum += weight * ((a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy);
        total += weight;
        weight *= 0.5f;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result within 0 to 1.
    return total > 0.0f ? sum / total : 0.0f;
}

void Grey(float* pixel, float value)
{
    pixel[0] = pixel[1] = pixel[2] = value;
    pixel[3] = 1.0f;
}
} // namespace

void GraphOutputSize(const Graph& graph, const InputValues& values, int& width, int& height)
{
    width = height = 256;
    const GraphInput* size = FindInputByName(graph, "$outputsize");
    if (!size)
        return;
    int logWidth = static_cast<int>(InputComponent(graph, values, size->uid, 0));
    int logHeight = static_cast<int>(InputComponent(graph, values, size->uid, 1));
    // Clamping comes before the shift, so a bad value cannot shift out of range; sides run from 1
    // to 2048, and an input of 9 gives 512.
    width = 1 << std::clamp(logWidth, 0, 11);
    height = 1 << std::clamp(logHeight, 0, 11);
}

float* RenderGraphNode(const Graph& graph, int target, const InputValues& values, int width, int height,
                       const KitMemory& memory, const ImageFetch& fetchImage)
{
    if (target < 0 || target >= static_cast<int>(graph.nodes.size()))
        return nullptr;
    const size_t floats = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<float*> images(static_cast<size_t>(target) + 1, nullptr);
    uint32_t seed = 0;
    // The conversion goes through a signed integer because turning a negative float straight into
    // an unsigned one is undefined; -1 becomes 0xFFFFFFFF.
    if (const GraphInput* seedInput = FindInputByName(graph, "$randomseed"))
        seed = static_cast<uint32_t>(static_cast<int32_t>(InputComponent(graph, values, seedInput->uid, 0)));

    bool failed = false;
    for (int n = 0; n <= target && !failed; ++n)
    {
        const Node& node = graph.nodes[static_cast<size_t>(n)];
        float params[8];
        // Bound inputs overwrite a copy, since the graph is constant and keeps its own parameters
        // for the next render.
        std::memcpy(params, node.params, sizeof(params));
        for (const ParamBinding& binding : node.bindings)
            params[binding.param] = InputComponent(graph, values, binding.inputUID, binding.component);
        // Images stay allocated until the end, also those the target does not use. At 256 x 256
        // each takes 1 MiB, so the peak grows with the target's index.
        float* out = static_cast<float*>(memory.Allocate(floats * sizeof(float), 16));
        if (!out)
        {
            failed = true;
            break;
        }
        images[static_cast<size_t>(n)] = out;
        // A negative source index means not connected; the operations below then read 0, or
        // params[0] in place of the mask.
        const float* a = node.sources[0] >= 0 ? images[static_cast<size_t>(node.sources[0])] : nullptr;
        const float* b = node.sources[1] >= 0 ? images[static_cast<size_t>(node.sources[1])] : nullptr;
        const float* mask = node.sources[2] >= 0 ? images[static_cast<size_t>(node.sources[2])] : nullptr;
        // The lower bound of 1 also keeps Lattice from taking a modulo by zero.
        const int cells = std::clamp(static_cast<int>(params[0]), 1, 256);
        const uint8_t* picture = nullptr;
        // Fetched once per node and used up before the next node's fetch, which may invalidate the
        // pointer. The first binding names the image input.
        if (node.op == kOpImage && !node.bindings.empty() && fetchImage)
            picture = fetchImage(node.bindings[0].inputUID, width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
                // Samples at texel centres: a width of 4 gives 0.125, 0.375, 0.625 and 0.875.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
                float* pixel = out + i;
                switch (node.op)
                {
                case kOpConstant:
                    std::memcpy(pixel, params, 4 * sizeof(float));
                    break;
                case kOpNoise:
                    Grey(pixel, Noise(u, v, cells, std::clamp(static_cast<int>(params[2]), 1, 8),
                                      static_cast<uint32_t>(static_cast<int32_t>(params[1])) + seed));
                    break;
                case kOpGradient:
                {
                    float t = params[0] >= 0.5f ? v : u;
                    Grey(pixel, params[1] + (params[2] - params[1]) * t);
                    break;
                }
                case kOpChecker:
                    Grey(pixel, ((static_cast<int>(u * cells) + static_cast<int>(v * cells)) & 1) ? 1.0f : 0.0f);
                    break;
                case kOpBlend:
                {
                    // The mask's first channel sets the amount for all four channels.
                    const float amount = mask ? mask[i] : params[0];
                    for (int c = 0; c < 4; ++c)
                    {
                        float from = a ? a[i + c] : 0.0f, to = b ? b[i + c] : 0.0f;
                        pixel[c] = from + (to - from) * amount;
                    }
                    break;
                }
                case kOpChannelMix:
                    // The first four parameters scale the channels and the last four are added.
                    for (int c = 0; c < 4; ++c)
                        pixel[c] = (a ? a[i + c] : 0.0f) * params[c] + params[4 + c];
                    break;
                case kOpImage:
                    for (int c = 0; c < 4; ++c)
                        pixel[c] = picture ? static_cast<float>(picture[i + c]) / 255.0f : 0.0f;
                    break;
                }
            }
    }
    // On failure result is null, so the loop frees the images already made and passes over the
    // slots still empty.
    float* result = failed ? nullptr : images[static_cast<size_t>(target)];
    for (float* image : images)
        if (image != result)
            memory.Free(image);
    return result;
}
} // namespace ProceduralKit
