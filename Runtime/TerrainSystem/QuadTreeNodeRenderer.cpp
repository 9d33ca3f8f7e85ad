/*
 * Draws one terrain patch and refreshes its geometry at the last moment, inside Render. Create
 * takes a renderer from a block pool and queues it on a camera's or the scene's list; the caller
 * then has to Bind it to a quad tree and node, which hold the state that renderers of the same
 * patch share. Render gets a vertex buffer for the node if it has none, rebuilds what the node's
 * flags ask for, clears those flags and draws the range.
 */
#include "Runtime/TerrainSystem/QuadTreeNodeRenderer.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/MemoryPool.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TerrainSystem/PatchMeshBuilder.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainQuadTree.h"

namespace
{
MemoryPool* s_RendererPool = nullptr;

void InitializeRendererPool()
{
    // Does nothing when the pool exists, which lets operator new call it for each allocation.
    if (!s_RendererPool)
        s_RendererPool = NORVO_NEW(MemoryPool, kMemPoolAlloc, true, "QuadTreeNodeRenderer",
                                   static_cast<int>(sizeof(QuadTreeNodeRenderer)), 65536, kMemPoolAlloc);
}

void CleanupRendererPool()
{
    NORVO_DELETE(s_RendererPool, kMemPoolAlloc);
    s_RendererPool = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_RendererPoolRegistration(InitializeRendererPool, CleanupRendererPool);
} // namespace

void* QuadTreeNodeRenderer::operator new(size_t size)
{
    // Also for programs and tests that never ran the runtime's initialisation.
    InitializeRendererPool();
    return s_RendererPool->Allocate(size);
}

void QuadTreeNodeRenderer::operator delete(void* block)
{
    // After cleanup there is no pool to return the block to, so the call does nothing.
    if (s_RendererPool)
        s_RendererPool->Deallocate(block);
}

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create(const Matrix4x4f& matrix, const AABB& bounds,
                                                   Norvo::Material* material, int layer, bool castShadows,
                                                   bool receiveShadows, Camera* camera)
{
    QuadTreeNodeRenderer* renderer = new QuadTreeNodeRenderer();
    PPtr<Norvo::Material> reference;
    reference.SetInstanceID(material ? material->GetInstanceID() : 0);
    // No mesh is passed, since the geometry comes from the node. Until Bind is called Render
    // returns at once.
    renderer->Initialize(matrix, nullptr, bounds, reference, layer, castShadows, receiveShadows, 0);
    IntermediateRenderers& list = camera ? GetCameraIntermediateRenderers(*camera) : GetSceneIntermediateRenderers();
    list.Add(renderer, layer);
    return renderer;
}

void QuadTreeNodeRenderer::Render(int, const VertexChannelBindings& channels)
{
    if (!m_QuadTree || !m_Node)
        return;
    PatchNode& node = *m_Node;
    // The buffer is stored in the node, so other renderers of the patch draw from the same one.
    if (!node.vertexBuffer)
        node.vertexBuffer = m_QuadTree->AcquireVertexBuffer();
    TerrainData* data = m_QuadTree->GetTerrainData();
    // Leaving here keeps the rebuild flags set, so the work is still pending at the next draw.
    if (!node.vertexBuffer || !data)
        return;
    if (node.flags & PatchNode::kRebuildVertices)
    {
        BuildPatchVertices(data->GetHeightmap(), *node.vertexBuffer, node.drawParameters, node.x, node.y, node.level,
                           *m_QuadTree);
        node.localBounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
        node.flags &= ~PatchNode::kRebuildVertices;
    }
    // Tested apart from the vertices, because a changed edge mask needs new indices only.
    if (node.flags & PatchNode::kRebuildIndices)
    {
        BuildPatchIndices(*node.vertexBuffer, node.drawParameters, node.edgeMask);
        node.flags &= ~PatchNode::kRebuildIndices;
    }
    if (m_CustomProperties && IsGfxDevice())
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    const PatchDrawParameters& draw = node.drawParameters;
    node.vertexBuffer->DrawRange(channels, draw.firstIndex, draw.indexCount,
                                 static_cast<GfxPrimitiveType>(draw.topology), draw.firstVertex, draw.vertexCount);
}
