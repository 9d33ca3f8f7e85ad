/*
 * Picks, for one camera and frame, which patches of a terrain are drawn and turns the choice into
 * patch renderers. Select walks down from the root and marks nodes drawn, split or hidden; Enforce
 * then splits patches that are too coarse beside a finer neighbour, in linked trees as well; Emit
 * compares the new states with last frame's to keep, rebuild or release vertex buffers. The walks
 * share one flat node array, and Emit ends by copying state to previousState, so it has to run
 * once after each selection. Buffers of patches no longer drawn wait in a free list for
 * AcquireVertexBuffer.
 */
#include "Runtime/TerrainSystem/TerrainQuadTree.h"

#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/MeshDeviceServices.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/TerrainSystem/QuadTreeNodeRenderer.h"
#include "Runtime/TerrainSystem/SplatMaterials.h"
#include "Runtime/TerrainSystem/TerrainData.h"

namespace
{
// The squared distance from a point to a box, 0 inside: per axis, the excess beyond centre +- extent (the
// box's own arithmetic, kept here so the per-frame walk inlines it).
inline float SqrDistance(const AABB& box, const Vector3f& point)
{
    float sum = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        // With centre 0 and extent 1, the point (3, 0, -2) adds (3 - 1)^2 = 4 on X, nothing on Y
        // and (-2 + 1)^2 = 1 on Z, so the result is 5.
        const float d = point[axis] - box.m_Center[axis], e = box.m_Extent[axis];
        if (d < -e)
            sum += (d + e) * (d + e);
        else if (d > e)
            sum += (d - e) * (d - e);
    }
    return sum;
}
} // namespace

// Scale and levels are read before BuildNodes, which sizes the node array from m_Levels. Without
// terrain data m_Levels stays 0 and the tree is a single node with default error and empty bounds.
TerrainQuadTree::TerrainQuadTree(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex)
    : m_Position(position), m_LightmapIndex(lightmapIndex)
{
    m_TerrainData.SetInstanceID(terrainDataInstanceID);
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    m_SplatMaterials = new SplatMaterials(terrainDataInstanceID);
    BuildNodes();
}

TerrainQuadTree::~TerrainQuadTree()
{
    delete m_SplatMaterials;
    // Release only moves a buffer to the free list, so emptying that list afterwards deletes the
    // nodes' buffers and the spare ones together.
    for (PatchNode& node : m_Nodes)
        Release(node);
    DeleteFreeVertexBuffers();
}

TerrainData* TerrainQuadTree::GetTerrainData() const
{
    return m_TerrainData;
}

// Level L is a square of 2^(m_Levels - L) patches a side. With m_Levels 2 the levels take 16, 4
// and 1 nodes, the offsets are 0, 16 and 20, and the root is node 20, which is why the walks start
// at m_Nodes.back().
void TerrainQuadTree::BuildNodes()
{
    m_LevelOffsets.clear();
    int offset = 0;
    for (int level = 0; level <= m_Levels; ++level)
    {
        m_LevelOffsets.push_back(offset);
        offset += 1 << (2 * (m_Levels - level));
    }
    // Surviving nodes keep their buffers and states through the resize, and nodes cut off lose
    // theirs, so Rebuild calls ResetStates first.
    m_Nodes.resize(static_cast<size_t>(offset));
    TerrainData* data = GetTerrainData();
    for (int level = 0; level <= m_Levels; ++level)
    {
        const int n = 1 << (m_Levels - level);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                PatchNode& node = GetNode(x, y, level);
                node.x = x, node.y = y, node.level = level;
                if (!data)
                    continue;
                node.error = data->GetHeightmap().GetMaximumError(x, y, level);
                node.worldBounds = data->GetHeightmap().GetPatchBounds(x, y, level);
                // Patch bounds are relative to the terrain, while the camera distance is measured
                // in world space. A move changes the centre only.
                node.worldBounds.m_Center += m_Position;
            }
    }
}

// Moves the buffer from the node to the free list and drops the rebuild flags with it. A caller
// that wants the patch built again must set the flags after this call, as Emit and
// ReleaseAllMeshes do.
void TerrainQuadTree::Release(PatchNode& node)
{
    if (!node.vertexBuffer)
        return;
    m_FreeVertexBuffers.push_back(node.vertexBuffer);
    node.vertexBuffer = nullptr;
    node.flags &= ~(PatchNode::kRebuildVertices | PatchNode::kRebuildIndices);
}

void TerrainQuadTree::ResetStates()
{
    for (PatchNode& node : m_Nodes)
    {
        if (node.state == PatchNode::kDrawn)
            Release(node);
        // With both states hidden, the next Emit takes a drawn patch for a new one and so reads
        // its bounds afresh and builds vertices and indices.
        node.state = node.previousState = PatchNode::kHidden;
    }
}

void TerrainQuadTree::DeleteFreeVertexBuffers()
{
    void (*deleteVBO)(VBO*) = GetMeshDeviceServices().deleteVBO;
    for (VBO* buffer : m_FreeVertexBuffers)
        if (deleteVBO)
            deleteVBO(buffer);
    m_FreeVertexBuffers.clear();
}

void TerrainQuadTree::Rebuild()
{
    ResetStates();
    m_SplatMaterials->Cleanup();
    if (TerrainData* data = GetTerrainData())
    {
        m_Scale = data->GetHeightmap().GetScale();
        m_Levels = data->GetHeightmap().GetLevels();
    }
    delete m_SplatMaterials;
    // Render fetches the splat list and the base material again before it emits, so no later
    // renderer is given a pointer got from the deleted object.
    m_SplatMaterials = new SplatMaterials(m_TerrainData.GetInstanceID());
    BuildNodes();
}

void TerrainQuadTree::ReloadErrors()
{
    if (TerrainData* data = GetTerrainData())
        for (PatchNode& node : m_Nodes)
            node.error = data->GetHeightmap().GetMaximumError(node.x, node.y, node.level);
}

void TerrainQuadTree::ReloadBounds()
{
    if (TerrainData* data = GetTerrainData())
        for (PatchNode& node : m_Nodes)
        {
            node.worldBounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
            node.worldBounds.m_Center += m_Position;
        }
}

void TerrainQuadTree::ReleaseAllMeshes()
{
    for (PatchNode& node : m_Nodes)
    {
        Release(node);
        // Emit sets no rebuild flag for a patch that stays drawn with the same edge mask and a
        // finite error, so the flags are set here, after Release has cleared them.
        node.flags |= PatchNode::kRebuildVertices | PatchNode::kRebuildIndices;
    }
    DeleteFreeVertexBuffers();
}

// The buffer leaves the list, so no two patches are handed the same one. The result is null when
// the device gives no createVBO.
VBO* TerrainQuadTree::AcquireVertexBuffer()
{
    if (!m_FreeVertexBuffers.empty())
    {
        VBO* buffer = m_FreeVertexBuffers.back();
        m_FreeVertexBuffers.pop_back();
        return buffer;
    }
    VBO* (*createVBO)() = GetMeshDeviceServices().createVBO;
    return createVBO ? createVBO() : nullptr;
}

void TerrainQuadTree::SetNeighbors(TerrainQuadTree* left, TerrainQuadTree* top, TerrainQuadTree* right,
                                   TerrainQuadTree* bottom)
{
    m_Neighbors[kLeft] = left;
    m_Neighbors[kTop] = top;
    m_Neighbors[kRight] = right;
    m_Neighbors[kBottom] = bottom;
}

// Coordinates may lie one patch outside this tree. With n = 4, (4, 2) becomes (0, 2) in the right
// neighbour, and the corner (-1, -1) takes two steps, left and then bottom. Both pointers are null
// where no linked tree or no such level exists.
TerrainQuadTree::Found TerrainQuadTree::FindNode(int x, int y, int level) const
{
    const TerrainQuadTree* tree = this;
    // Each step leaves through one side, so at most four steps reach any tree there is.
    for (int step = 0; step < 4; ++step)
    {
        // Levels count up from the finest, so a linked tree with fewer levels may lack this one.
        // The test also keeps the shift count below from going negative.
        if (level < 0 || tree->m_Levels < level)
            return {nullptr, nullptr};
        const int n = 1 << (tree->m_Levels - level);
        if (x >= 0 && x < n && y >= 0 && y < n)
        {
            TerrainQuadTree* found = const_cast<TerrainQuadTree*>(tree);
            return {found, &found->GetNode(x, y, level)};
        }
        if (x == -1 && tree->m_Neighbors[kLeft])
            x = n - 1, tree = tree->m_Neighbors[kLeft];
        else if (x == n && tree->m_Neighbors[kRight])
            x = 0, tree = tree->m_Neighbors[kRight];
        else if (y == n && tree->m_Neighbors[kTop])
            y = 0, tree = tree->m_Neighbors[kTop];
        else if (y == -1 && tree->m_Neighbors[kBottom])
            y = n - 1, tree = tree->m_Neighbors[kBottom];
        else
            return {nullptr, nullptr};
    }
    return {nullptr, nullptr};
}

inline TerrainQuadTree::Found TerrainQuadTree::NeighbourOf(const PatchNode& node, int direction) const
{
    static const int kStep[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    const int x = node.x + kStep[direction][0], y = node.y + kStep[direction][1];
    // Most neighbours are in this tree: found without the walk into the adjacent terrains.
    const int n = 1 << (m_Levels - node.level);
    if (x >= 0 && x < n && y >= 0 && y < n)
        return {const_cast<TerrainQuadTree*>(this),
                const_cast<PatchNode*>(&m_Nodes[static_cast<size_t>(IndexOf(x, y, node.level))])};
    return FindNode(x, y, node.level);
}

// Bit 0 of child picks the X half and bit 1 the Z half: child 3 of (2, 1) at level 1 is (5, 3) at
// level 0. Halving the coordinates leads back to the parent. The node must be above level 0.
inline PatchNode* TerrainQuadTree::Child(const PatchNode& node, int child)
{
    return &GetNode(2 * node.x + (child & 1), 2 * node.y + (child >> 1), node.level - 1);
}

bool TerrainQuadTree::IsNear(const PatchNode& node) const
{
    return SqrDistance(node.worldBounds, m_CameraPosition) < m_BasemapDistanceSqr;
}

void TerrainQuadTree::SelectLevels(Camera& camera, int maximumLOD, float pixelError, float basemapDistance)
{
    // This is the finest level allowed. Kept within 0..m_Levels, it is met on the way down from
    // the root before Select could ask a level-0 node for children.
    m_MaximumLOD = maximumLOD < 0 ? 0 : std::min(maximumLOD, m_Levels);
    const float t = std::tan(camera.GetFieldOfView() * 0.5f / 360.0f * 2.0f * static_cast<float>(M_PI));
    const float nearClip = camera.GetNear();
    const float h = camera.GetPixelRect().height;
    // The near distance cancels out and leaves height / (2 * tan(half the field of view) *
    // pixelError), the distance per unit of error. A field of view of 90 degrees, 1000 pixels and
    // a pixel error of 5 give 100, so a patch with error 2 is drawn whole when farther than 200.
    m_LODFactor = (nearClip / std::fabs(nearClip * t)) / (2.0f * pixelError / h);
    Norvo::GameObject* gameObject = camera.GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    m_CameraPosition = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    m_BasemapDistanceSqr = basemapDistance * basemapDistance;
    if (!m_Nodes.empty())
        Select(m_Nodes.back());
}

void TerrainQuadTree::Select(PatchNode& node)
{
    const float d2 = SqrDistance(node.worldBounds, m_CameraPosition);
    const float threshold = node.error * m_LODFactor;
    // Squares are compared to spare the root. An infinite error makes the threshold infinite, so
    // such a patch splits down to m_MaximumLOD.
    if (d2 > threshold * threshold || node.level == m_MaximumLOD)
    {
        node.state = PatchNode::kDrawn;
        node.flags = d2 < m_BasemapDistanceSqr ? (node.flags | PatchNode::kNear) : (node.flags & ~PatchNode::kNear);
        // Nodes below may still be split or drawn from last frame. Enforce and ComputeEdgeMask
        // read hidden as "a coarser patch lies here", so stale states would mislead them.
        Hide(node);
        return;
    }
    node.state = PatchNode::kSplit;
    for (int child = 0; child < 4; ++child)
        Select(*Child(node, child));
}

void TerrainQuadTree::Hide(PatchNode& node)
{
    if (node.level == 0)
        return;
    for (int child = 0; child < 4; ++child)
    {
        PatchNode* c = Child(node, child);
        // Nothing below a hidden node is drawn or split, so the descent can stop there.
        if (c->state != PatchNode::kHidden)
        {
            c->state = PatchNode::kHidden;
            Hide(*c);
        }
    }
}

void TerrainQuadTree::EnforceNeighbourLevels()
{
    if (!m_Nodes.empty())
        Enforce(m_Nodes.back());
}

// A hidden neighbour of the same level is covered by a coarser patch; if its parent is hidden too,
// the gap is two levels or more. For a level-0 patch beside a drawn level-2 patch, the hidden
// level-1 parent is forced drawn, which splits the level-2 patch into four.
void TerrainQuadTree::Enforce(PatchNode& node)
{
    if (node.state == PatchNode::kSplit)
    {
        for (int child = 0; child < 4; ++child)
            Enforce(*Child(node, child));
        return;
    }
    if (node.state != PatchNode::kDrawn)
        return;
    for (int direction = 0; direction < 4; ++direction)
    {
        const Found nb = NeighbourOf(node, direction);
        if (!nb.node || nb.node->state != PatchNode::kHidden || nb.node->level == nb.tree->m_Levels)
            continue;
        const Found parent = nb.tree->FindNode(nb.node->x / 2, nb.node->y / 2, nb.node->level + 1);
        if (parent.node && parent.node->state == PatchNode::kHidden)
            nb.tree->ForceDrawn(*parent.node);
    }
}

// n is hidden: its parent is hidden too (an ancestor is drawn) or drawn; either way the drawn ancestor
// is split, one level at a time, until n's level is reached.
void TerrainQuadTree::ForceDrawn(PatchNode& node)
{
    if (node.level >= m_Levels)
        return;
    PatchNode& parent = GetNode(node.x / 2, node.y / 2, node.level + 1);
    if (parent.state == PatchNode::kHidden)
        ForceDrawn(parent);
    // The parent can still be hidden in a tree whose root is hidden, or already split by an
    // Enforce nested in the recursion. Neither case leaves a drawn patch to split here.
    if (parent.state != PatchNode::kDrawn)
        return;
    for (int child = 0; child < 4; ++child)
    {
        PatchNode* c = Child(parent, child);
        c->state = PatchNode::kDrawn;
        c->flags = IsNear(*c) ? (c->flags | PatchNode::kNear) : (c->flags & ~PatchNode::kNear);
        Hide(*c);
    }
    parent.state = PatchNode::kSplit;
    // The new, finer patches may now lie beside patches two levels coarser, so the check spreads
    // outwards from them, into linked trees too.
    for (int child = 0; child < 4; ++child)
        Enforce(*Child(parent, child));
}

// If only the left neighbour is coarser, bits 1, 2 and 3 are set and the mask is 14. Enforcing can
// still split patches on either side of an edge, so the mask is final only once that is done for
// the linked trees as well.
int TerrainQuadTree::ComputeEdgeMask(const PatchNode& node) const
{
    int mask = 0;
    for (int direction = 0; direction < 4; ++direction)
    {
        const Found nb = NeighbourOf(node, direction);
        if (!nb.node || nb.node->state != PatchNode::kHidden)
            mask |= 1 << direction;
    }
    return mask;
}

void TerrainQuadTree::Render(Camera& camera, int layer, bool castShadows, Norvo::Material* materialTemplate)
{
    m_Layer = layer;
    m_Camera = &camera;
    m_CastShadows = castShadows;
    m_SplatMaterialList = m_SplatMaterials->GetSplatMaterials(materialTemplate, m_SplatMaterialCount);
    m_BasemapMaterial = m_SplatMaterials->GetSplatBaseMaterial(materialTemplate);
    if (!m_Nodes.empty())
        Emit(m_Nodes.back());
}

void TerrainQuadTree::Emit(PatchNode& node)
{
    const bool infinite = std::isinf(node.error);
    if (node.state == PatchNode::kDrawn)
    {
        const int mask = ComputeEdgeMask(node);
        if (node.previousState == PatchNode::kDrawn)
        {
            // While the error is infinite, an edit is pending, so the vertices are built again
            // each frame even if the edges stay the same.
            if (infinite)
                node.flags |= PatchNode::kRebuildVertices;
            if (mask != node.edgeMask)
            {
                node.flags |=
                    infinite ? (PatchNode::kRebuildVertices | PatchNode::kRebuildIndices) : PatchNode::kRebuildIndices;
                node.edgeMask = mask;
            }
        }
        else
        {
            // The patch was not drawn last frame, so its bounds are read and both vertices and
            // indices are marked for building.
            Release(node);
            if (TerrainData* data = GetTerrainData())
                node.localBounds = data->GetHeightmap().GetPatchBounds(node.x, node.y, node.level);
            node.flags |= PatchNode::kRebuildVertices | PatchNode::kRebuildIndices;
            node.edgeMask = mask;
        }
        AddRenderers(node);
        // The walk ends at a drawn node, so patches drawn below it last frame are released from
        // here.
        if (node.previousState == PatchNode::kSplit)
            for (int child = 0; child < 4; ++child)
                Forget(*Child(node, child));
    }
    else if (node.state == PatchNode::kSplit)
    {
        if (node.previousState == PatchNode::kDrawn)
            Release(node);
        for (int child = 0; child < 4; ++child)
            Emit(*Child(node, child));
    }
    else if (node.previousState == PatchNode::kDrawn)
        Release(node);
    else if (node.previousState == PatchNode::kSplit)
        for (int child = 0; child < 4; ++child)
            Forget(*Child(node, child));
    node.previousState = node.state;
}

// Follows previousState, since Select has already set state to hidden below a drawn node and only
// last frame's states tell where buffers are.
void TerrainQuadTree::Forget(PatchNode& node)
{
    if (node.previousState == PatchNode::kSplit)
        for (int child = 0; child < 4; ++child)
            Forget(*Child(node, child));
    else if (node.previousState == PatchNode::kDrawn)
        Release(node);
    node.previousState = PatchNode::kHidden;
}

void TerrainQuadTree::AddRenderers(PatchNode& node)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    auto add = [&](Norvo::Material* material)
    {
        QuadTreeNodeRenderer* renderer =
            QuadTreeNodeRenderer::Create(matrix, node.localBounds, material, m_Layer, m_CastShadows, true, m_Camera);
        renderer->Bind(*this, node);
        renderer->SetLightmapIndex(m_LightmapIndex);
    };
    // A near patch gets one renderer per splat material, a far one a single renderer with the base
    // map.
    if (node.flags & PatchNode::kNear)
    {
        for (int i = 0; i < m_SplatMaterialCount; ++i)
            add(m_SplatMaterialList[i]);
    }
    else
        add(m_BasemapMaterial);
}
