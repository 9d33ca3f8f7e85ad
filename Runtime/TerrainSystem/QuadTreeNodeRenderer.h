#pragma once
// The one-frame renderer of one terrain patch with one material for one camera. Made by the terrain
// quad tree for every drawn patch and material, from the "QuadTreeNodeRenderer" block pool, and
// destroyed (back into the pool) when its camera's list is cleared. Only when the render loop draws it
// are the patch's vertex and index data built or refreshed, on the patch's own vertex buffer; the
// several renderers of one patch share its node, so the first to draw rebuilds and the others find
// nothing to do. Main thread only.
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"

struct PatchNode;
class TerrainQuadTree;

class QuadTreeNodeRenderer : public MeshIntermediateRenderer
{
  public:
    // Added to the camera's list of intermediate renderers, or the scene's without a camera.
    static QuadTreeNodeRenderer* Create(const Matrix4x4f& matrix, const AABB& bounds, Norvo::Material* material,
                                        int layer, bool castShadows, bool receiveShadows, Camera* camera);
    void Bind(TerrainQuadTree& quadTree, PatchNode& node)
    {
        m_QuadTree = &quadTree;
        m_Node = &node;
    }
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    static void* operator new(size_t size);
    static void operator delete(void* block);

  private:
    TerrainQuadTree* m_QuadTree = nullptr; // not owned
    PatchNode* m_Node = nullptr;           // not owned
};
