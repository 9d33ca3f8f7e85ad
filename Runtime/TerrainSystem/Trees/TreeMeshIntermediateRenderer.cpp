/*
 * Places tree renderers in a block allocator and rewrites their per-frame state, so one object
 * serves many frames without being rebuilt.
 */
#include "Runtime/TerrainSystem/Trees/TreeMeshIntermediateRenderer.h"

#include "Runtime/Foundation/Memory/BlockAllocator.h"

void* TreeMeshIntermediateRenderer::operator new(size_t size, BlockAllocator& storage)
{
    return storage.Allocate(size, alignof(TreeMeshIntermediateRenderer));
}

void TreeMeshIntermediateRenderer::UpdateForFrame(int layer, bool shadows, int lightmapIndex,
                                                  const MaterialPropertyBlock& properties)
{
    m_Layer = layer;
    m_CastShadows = shadows;
    // Both flags follow one argument; TreeRenderer passes false while the tree is fading.
    m_ReceiveShadows = shadows;
    SetLightmapIndex(lightmapIndex);
    SetPropertyBlock(properties);
}
