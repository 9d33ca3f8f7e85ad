#pragma once
// How a run of consecutive particle renderers is split into dynamic-buffer draws: renderers are
// gathered while their particles fit one chunk (kMaxParticlesPerChunk); one that alone exceeds it
// is drawn on its own, in chunks.
#include <cstddef>
#include <cstdint>
#include <vector>

struct ParticleBatch
{
    int firstNode = 0;
    int nodeCount = 0;
    size_t particleTotal = 0;
    // The node alone exceeds one chunk and draws itself in chunks.
    bool drawsInChunks = false;
};

// Batches over the nodes' particle counts, in node order; batches without particles are left out.
std::vector<ParticleBatch> PlanParticleBatches(const size_t* particleCounts, int nodeCount);

// The chunk sizes of n particles drawn on their own.
std::vector<size_t> ParticleChunkSizes(size_t n);

// Mesh particles: consecutive particles whose meshes share one indexed chunk. A batch is closed
// before a mesh that would take its vertices past 16-bit indices or once it holds 32000 indices; a
// mesh too large for any batch is left out (skipped is set).
struct ParticleMeshBatch
{
    size_t firstParticle = 0;
    size_t endParticle = 0;
    size_t vertexTotal = 0;
    size_t indexTotal = 0;
};
std::vector<ParticleMeshBatch> PlanParticleMeshBatches(const size_t* vertexCounts, const size_t* indexCounts,
                                                       size_t particleCount, bool* skipped);

// The vertex channels a mesh particle is written with, from the renderer's channel mask: position,
// colour and uv always, the normal with bit 0x2, the tangent with bit 0x20 (tangents bring normals).
uint32_t ParticleMeshProducedChannels(uint32_t channelMask);
// Whether a produced mask is one a mesh particle can be written with (0, 0x2 or 0x22); any other logs
// "Invalid normalTangentMask", and the particle's vertices are not written.
bool CheckParticleMeshChannels(uint32_t produced);
