/*
 * Sorts small integer keys instead of whole particles, then moves the particles into that order by
 * swaps, so no second particle buffer is needed. The optional render data goes through the same
 * swaps and stays matched to its particles.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleSorting.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

namespace
{
// One particle's place in the sort; ascending key is draw order.
struct SortKey
{
    // Position in the buffer before any particle has moved.
    uint32_t index;
    int32_t key;
};

void SwapAll(ParticleBuffer& buffer, ParticleRenderData* data, size_t a, size_t b)
{
    buffer.SwapParticles(a, b);
    if (!data)
        return;
    std::swap(data->colors[a], data->colors[b]);
    std::swap(data->sizes[a], data->sizes[b]);
    if (!data->sheetIndices.empty())
        std::swap(data->sheetIndices[a], data->sheetIndices[b]);
}
} // namespace

void SortParticles(ParticleBuffer& buffer, int mode, const Matrix4x4f& sortMatrix, ParticleRenderData* data)
{
    const size_t count = buffer.Count();
    if (mode == kSortModeNone || count < 2)
        return;
    std::vector<SortKey> keys(count);
    const float m20 = sortMatrix.Get(2, 0), m21 = sortMatrix.Get(2, 1), m22 = sortMatrix.Get(2, 2);
    for (size_t i = 0; i < count; ++i)
    {
        float value = 0;
        if (mode == kSortModeByDistance)
        {
            const Vector3f& p = buffer.position[i];
            // View space looks down negative Z, so the farthest particle has the lowest key and
            // comes first. The factor keeps fractions in the integer: depths -2.5 and -2.4 become
            // -100000 and -96000.
            value = (m20 * p.x + m21 * p.y + m22 * p.z) * 40000.0f;
        }
        else
        {
            const float age = buffer.startLifetime[i] - buffer.lifetime[i];
            value = age * (mode == kSortModeOldestFirst ? -40000.0f : 40000.0f);
        }
        // Far-off or broken values would overflow the conversion.
        value = std::max(-2.0e9f, std::min(2.0e9f, value == value ? value : 0.0f));
        keys[i] = SortKey{uint32_t(i), int32_t(value)};
    }
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) { return a.key < b.key; });

    // destination[source] = where the particle now at source goes; followed cycle by cycle.
    std::vector<uint32_t> destination(count);
    for (size_t i = 0; i < count; ++i)
        destination[keys[i].index] = uint32_t(i);
    for (size_t i = 0; i < count; ++i)
    {
        // Each swap puts one particle in its final place. With destination {1, 2, 0}, slot 0 swaps
        // with 1, then with 2, and the whole cycle is done.
        while (destination[i] != i)
        {
            const uint32_t target = destination[i];
            SwapAll(buffer, data, i, target);
            std::swap(destination[i], destination[target]);
        }
    }
}
