#pragma once
// Collects consecutive draws of one pass and one renderer kind and draws them in one go: a single
// draw directly, several through the batch routine of their kind, which merges them into the
// device's dynamic buffers. A flush draws everything added so far, in the order added. One per
// render-loop run; main thread only.
//
//     BatchRenderer batcher;
//     batcher.Add(renderer, subset, channels, worldMatrix, transformType);
//     batcher.Flush();
#include <cstdint>
#include <vector>

#include "Runtime/CameraRendering/BatchInstance.h"

class BaseRenderer;
class VertexChannelBindings;

// The batch routines of the renderer kinds, which live above this library; filled at the assembly
// point. A kind without a routine draws its instances one by one.
struct BatchRendererRoutines
{
    typedef void (*RenderBatch)(const BatchInstance* instances, int count, const VertexChannelBindings& channels);
    static constexpr int kKindCount = 9;
    RenderBatch renderBatch[kKindCount] = {};
};
BatchRendererRoutines& GetBatchRendererRoutines();

class BatchRenderer
{
  public:
    // Renderer kinds the collector batches.
    enum Kind : uint8_t
    {
        kKindMesh = 1,
        kKindSprite = 4,
        kKindParticleSystem = 8,
    };

    BatchRenderer();

    // Collects the draw, or draws it at once when it cannot be batched.
    void Add(BaseRenderer& renderer, int subsetIndex, const VertexChannelBindings& channels,
             const Matrix4x4f& worldMatrix, int transformType);
    void Flush();

    int GetInstanceCount() const { return int(m_Instances.size()); }

  private:
    void DrawOne(const BatchInstance& instance) const;

    std::vector<BatchInstance> m_Instances;
    const VertexChannelBindings* m_Pass = nullptr;
    uint8_t m_Kind = 0;
};

// Appends count source indices to destination (destinationCount grows by what was written). With
// the strip flag a non-empty destination first gets the degenerate join (its last index, then the
// first source index), and an odd count one more copy of the last index to keep the winding.
void AppendStripIndices(uint16_t* destination, uint32_t& destinationCount, const uint16_t* source, uint32_t count,
                        bool strip);
// The count indices at byteOffset of sourceBase, each plus (last - first), which may be negative;
// joined as above when the strip flag is set and last is not 0. Answers the number written.
uint32_t AppendIndicesWithOffset(uint16_t* destination, const uint8_t* sourceBase, uint32_t byteOffset, uint32_t count,
                                 uint32_t first, uint32_t last, bool strip);
