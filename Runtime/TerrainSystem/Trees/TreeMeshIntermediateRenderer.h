#pragma once
// The renderer of one sub-mesh of one terrain tree drawn as a mesh: a mesh intermediate renderer whose
// storage comes from its tree renderer's block allocator. It lives from the tree renderer's
// construction (or last reload) until the next reload or destruction, is handed to each frame's render
// loop while its tree is near the camera, and is rewritten each such frame. Main thread only.
#include <cstddef>

#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"

class BlockAllocator;

class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer
{
  public:
    // Storage from the allocator, which owns it: destroy with the destructor alone, never delete.
    static void* operator new(size_t size, BlockAllocator& storage);
    static void operator delete(void*, BlockAllocator&) {}
    static void operator delete(void*) {}

    // This frame's layer, shadows (both on or both off), lightmap index and properties.
    void UpdateForFrame(int layer, bool shadows, int lightmapIndex, const MaterialPropertyBlock& properties);
    bool CastsShadows() const { return m_CastShadows; }
    bool ReceivesShadows() const { return m_ReceiveShadows; }
};
