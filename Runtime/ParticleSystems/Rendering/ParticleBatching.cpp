/*
 * Plans how particles are divided into draws, working only on counts and masks and touching no
 * buffers. Renderer runs and mesh particles are both handled greedily in one ordered pass: an open
 * batch grows until the next item does not fit, is pushed, and a fresh one starts. The last open
 * batch has to be pushed after the loop.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleBatching.h"

#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometry.h"

std::vector<ParticleBatch> PlanParticleBatches(const size_t* particleCounts, int nodeCount)
{
    std::vector<ParticleBatch> batches;
    ParticleBatch current;
    // The step is left out because a node can be looked at twice. With a chunk limit of K and
    // counts K-10 and 20, node 1 does not fit, so node 0 is pushed alone and node 1 then opens the
    // next batch.
    for (int node = 0; node < nodeCount;)
    {
        const size_t c = particleCounts[node];
        if (current.nodeCount == 0)
            current.firstNode = node;
        if (current.particleTotal + c <= kMaxParticlesPerChunk)
        {
            current.particleTotal += c;
            ++current.nodeCount;
            ++node;
            continue;
        }
        // The retry cannot loop forever: the second look finds a total of 0, so the node either
        // fits or is drawn in chunks.
        if (current.particleTotal > 0)
        {
            // Draw what fits and look at the same node again with an empty batch.
            batches.push_back(current);
            current = ParticleBatch();
            continue;
        }
        // Alone beyond one chunk; any particle-less nodes gathered before it go with it.
        current.particleTotal = c;
        ++current.nodeCount;
        current.drawsInChunks = true;
        batches.push_back(current);
        current = ParticleBatch();
        ++node;
    }
    // Testing particles rather than nodes drops a trailing batch made only of empty nodes.
    if (current.particleTotal > 0)
        batches.push_back(current);
    return batches;
}

std::vector<size_t> ParticleChunkSizes(size_t n)
{
    std::vector<size_t> sizes;
    // For n = 2K + 5 this gives K, K and 5; for n = 0 the list is empty.
    for (size_t first = 0; first < n; first += kMaxParticlesPerChunk)
        sizes.push_back(std::min(kMaxParticlesPerChunk, n - first));
    return sizes;
}

std::vector<ParticleMeshBatch> PlanParticleMeshBatches(const size_t* vertexCounts, const size_t* indexCounts,
                                                       size_t particleCount, bool* skipped)
{
    constexpr size_t kMaxVertices = 65536; // what 16-bit indices reach
    constexpr size_t kMaxIndices = 32000;
    std::vector<ParticleMeshBatch> batches;
    ParticleMeshBatch current;
    if (skipped)
        *skipped = false;
    for (size_t i = 0; i < particleCount; ++i)
    {
        if (vertexCounts[i] > kMaxVertices)
        {
            if (skipped)
                *skipped = true;
            continue;
        }
        const bool started = current.endParticle > current.firstParticle;
        // Vertices are tested with the new mesh included, so 40000 + 30000 closes the batch while
        // exactly 65536 still fits. Indices are tested before adding, so a batch at 31999 accepts
        // one more mesh and may end above 32000.
        const bool full = current.vertexTotal + vertexCounts[i] > kMaxVertices || current.indexTotal >= kMaxIndices;
        if (started && full)
        {
            batches.push_back(current);
            current = ParticleMeshBatch();
        }
        if (current.endParticle == current.firstParticle)
            current.firstParticle = current.endParticle = i;
        // Skipped particles inside a batch draw nothing: their ranges are checked again when drawn.
        current.endParticle = i + 1;
        current.vertexTotal += vertexCounts[i];
        current.indexTotal += indexCounts[i];
    }
    if (current.endParticle > current.firstParticle)
        batches.push_back(current);
    return batches;
}

uint32_t ParticleMeshProducedChannels(uint32_t channelMask)
{
    // Moves bit 0x20 down to 0x2, so a mask of 0x20 gives 0x22 and tangents come with normals.
    return ((channelMask >> 4) & 2u) | (channelMask & 0x22u);
}

bool CheckParticleMeshChannels(uint32_t produced)
{
    if (produced == 0 || produced == 2u || produced == 0x22u)
        return true;
    NORVO_ERROR("Invalid normalTangentMask");
    return false;
}
