/*
 * Sorts a terrain's trees into a binary tree of boxes and, for one camera, decides which are drawn
 * as meshes, which as single billboards and which leaves as ready-made billboard meshes. Build
 * splits the instances down to leaves, Insert adds the newest one, and Cull walks the far side
 * first and fills the lists of the TreeCullPass. Leaves hold indices into the TreeDatabase's
 * instances, so those must keep their order while the nodes live. A leaf makes its billboard
 * meshes when first needed and sorts their triangles again only when the camera moves to another
 * side of its box.
 */
#include "Runtime/TerrainSystem/Trees/TreeCullNode.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"

namespace
{
constexpr int kBillboardMeshHideFlags = 4; // not saved
constexpr float kInseparable = 0.000001f;

// Grows `box` (centre and half size) to contain `other`.
void GrowBox(AABB& box, const AABB& other)
{
    // The merge is done on corners, then turned back into centre and half size: on one axis, 0..2
    // and 4..6 become 0..6, stored as centre 3 and half size 3.
    const Vector3f lo = Min(box.GetMin(), other.GetMin()), hi = Max(box.GetMax(), other.GetMax());
    box = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

void GrowBox(AABB& box, const Vector3f& point)
{
    GrowBox(box, AABB(point, Vector3f(0, 0, 0)));
}

// Zero when the point is above, below or inside the box. Height is left out, so a camera rising
// over a tree does not count as moving away from it.
float SquaredXZDistance(const AABB& box, const Vector3f& p)
{
    const Vector3f lo = box.GetMin(), hi = box.GetMax();
    const float dx = p.x < lo.x ? lo.x - p.x : (p.x > hi.x ? p.x - hi.x : 0);
    const float dz = p.z < lo.z ? lo.z - p.z : (p.z > hi.z ? p.z - hi.z : 0);
    return dx * dx + dz * dz;
}

// Positive on the side the normal points to. Split, Insert and Cull all test for > 0, so a point
// exactly on the plane belongs to the negative side.
float SideOf(const Plane& plane, const Vector3f& p)
{
    return plane.d + Dot(plane.normal, p);
}

// Indexed by DirectionIndex, each entry points from the box towards the camera, with world Z in
// the second component. Entry 4, the camera over or inside the box, has no direction.
const Vector2f kDirections[9] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

uint8_t BillboardChannel(uint8_t color, uint8_t lightmap)
{
    // Multiplies the two as fractions and rounds: 200 with a lightmap of 128 gives 0.394, stored
    // as 100. A lightmap of 255 leaves the colour as it is.
    const float value = std::min(std::max(color / 255.0f * (lightmap / 255.0f), 0.0f), 1.0f);
    return static_cast<uint8_t>(value * 255 + 0.5f);
}

// The caller owns the mesh and has to destroy it with DestroySingleObject, as FillBillboardMeshes
// and DestroyBillboardMeshes do.
Mesh* MakeBillboardMesh()
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::kMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kBillboardMeshHideFlags);
    mesh->SetName("tree billboard");
    return mesh;
}

// Writes two triangles per tree in the given order, which is also the order of drawing, so sorting
// needs new indices but no new vertices. Tree n uses vertices 4n to 4n + 3: lower left, lower
// right, upper left, upper right. With 16-bit indices a mesh can address at most 16384 trees, a
// limit kMaxTreesPerBillboardMesh must respect.
void SetBillboardTriangles(Mesh& mesh, const int* order, int count)
{
    std::vector<uint16_t> indices(static_cast<size_t>(count) * 6);
    for (int k = 0; k < count; ++k)
    {
        const uint16_t j = static_cast<uint16_t>(order[k] * 4);
        uint16_t* t = &indices[static_cast<size_t>(k) * 6];
        t[0] = j;
        t[1] = static_cast<uint16_t>(j + 1);
        t[2] = static_cast<uint16_t>(j + 2);
        t[3] = static_cast<uint16_t>(j + 2);
        t[4] = static_cast<uint16_t>(j + 1);
        t[5] = static_cast<uint16_t>(j + 3);
    }
    mesh.SetTriangles(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles,
                      Mesh::kIndices16Bit | Mesh::kDontScanIndices | Mesh::kDontRecalculateBounds);
}

// One mesh of at most kMaxTreesPerBillboardMesh trees.
void FillOneBillboardMesh(const TreeCullPass& pass, Mesh& mesh, const int* trees, int count, bool withIndices)
{
    const std::vector<TreeInstance>& instances = pass.database->GetInstances();
    const std::vector<TreePrototypeData>& data = pass.database->GetPrototypeData();
    const size_t vertexCount = static_cast<size_t>(count) * 4;
    std::vector<Vector3f> positions(vertexCount);
    std::vector<ColorRGBA32> colors(vertexCount);
    std::vector<Vector2f> uv0(vertexCount), uv1(vertexCount);
    AABB bounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    for (int j = 0; j < count; ++j)
    {
        const TreeInstance& tree = instances[static_cast<size_t>(trees[j])];
        static const TreePrototypeData kEmpty;
        // The cast turns a negative index into a huge one, so a single test catches both ends. An
        // unknown prototype falls back to default data.
        const TreePrototypeData& prototype =
            static_cast<size_t>(tree.index) < data.size() ? data[static_cast<size_t>(tree.index)] : kEmpty;
        Rectf rect;
        if (pass.billboardRects && static_cast<size_t>(tree.index) < pass.billboardRects->size())
            rect = (*pass.billboardRects)[static_cast<size_t>(tree.index)];
        const Vector3f w = pass.WorldPosition(trees[j]);
        const ColorRGBA32 color(
            BillboardChannel(tree.color.r, tree.lightmapColor.r), BillboardChannel(tree.color.g, tree.lightmapColor.g),
            BillboardChannel(tree.color.b, tree.lightmapColor.b), BillboardChannel(tree.color.a, tree.lightmapColor.a));
        // The billboard is a square of side m before scaling, centred on the tree's height range.
        // With height 4, width 6, top 4 and scales of 1, m is 6, lower is -1 and upper is 5, one
        // unit beyond the tree at either end.
        const float m = std::max(prototype.height, prototype.width);
        const float ws = tree.widthScale, hs = tree.heightScale;
        const float lower = hs * (prototype.top - prototype.height - 0.5f * (m - prototype.height));
        const float upper = hs * (prototype.top + 0.5f * (m - prototype.height));
        const float halfWidth = 0.5f * prototype.width * ws;
        const size_t v = static_cast<size_t>(j) * 4;
        for (int k = 0; k < 4; ++k)
        {
            const bool right = (k & 1) != 0, up = (k & 2) != 0;
            // All four corners share the tree's position; the offsets that spread them travel in
            // the texture coordinates. uv0 holds the horizontal texture coordinate and half the
            // square's side, uv1 the sideways and upward offsets.
            positions[v + k] = w;
            colors[v + k] = color;
            uv0[v + k] = Vector2f(right ? rect.x + rect.width : rect.x, (up ? 0.5f : -0.5f) * ws * m);
            uv1[v + k] = Vector2f(right ? halfWidth : -halfWidth, up ? upper : lower);
        }
        const AABB box(Vector3f(w.x, w.y + hs * (prototype.top - prototype.height / 2), w.z),
                       Vector3f(halfWidth, 0.5f * prototype.height * hs, halfWidth));
        // The first box replaces the empty one at the origin, which would otherwise stretch the
        // bounds to the world's origin.
        if (j == 0)
            bounds = box;
        else
            GrowBox(bounds, box);
    }
    mesh.Clear(false);
    mesh.ResizeVertices(static_cast<uint32_t>(vertexCount), kVertexChannelMaskVertex | kVertexChannelMaskColor |
                                                                kVertexChannelMaskTexCoord0 |
                                                                kVertexChannelMaskTexCoord1);
    const uint32_t n = static_cast<uint32_t>(vertexCount);
    mesh.SetVertices(positions.data(), n);
    mesh.SetColors32(colors.data(), n);
    mesh.SetUv(0, uv0.data(), n);
    mesh.SetUv(1, uv1.data(), n);
    // Keeps the trees in list order. Without indices the mesh has nothing to draw until
    // SortBillboards supplies them.
    if (withIndices)
    {
        std::vector<int> order(static_cast<size_t>(count));
        for (int j = 0; j < count; ++j)
            order[static_cast<size_t>(j)] = j;
        SetBillboardTriangles(mesh, order.data(), count);
    }
    // Bounds are set by hand because the vertices sit at the trees' positions, and a box around
    // those alone would miss the billboards' size.
    mesh.SetBounds(bounds);
    if (mesh.GetSubMeshCount() > 0)
        mesh.GetSubMeshes()[0].localAABB = bounds;
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), withIndices);
}
} // namespace

// Instance positions are fractions of the terrain's size: 0.5 on a terrain 200 wide placed at 100
// gives 200.
Vector3f TreeCullPass::WorldPosition(int instance) const
{
    const Vector3f& p = database->GetInstances()[static_cast<size_t>(instance)].position;
    return Vector3f(p.x * terrainSize.x + terrainPosition.x, p.y * terrainSize.y + terrainPosition.y,
                    p.z * terrainSize.z + terrainPosition.z);
}

AABB TreeCullPass::TreeBox(int instance) const
{
    const TreeInstance& tree = database->GetInstances()[static_cast<size_t>(instance)];
    const std::vector<TreePrototypeData>& data = database->GetPrototypeData();
    const Vector3f w = WorldPosition(instance);
    // A tree with an unknown prototype becomes a point, so it can still be placed in a node.
    if (static_cast<size_t>(tree.index) >= data.size())
        return AABB(w, Vector3f(0, 0, 0));
    const AABB& local = data[static_cast<size_t>(tree.index)].bounds;
    const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
    return AABB(w + Scale(local.m_Center, scale), Scale(local.m_Extent, scale));
}

void FillBillboardMeshes(const TreeCullPass& pass, std::vector<Mesh*>& meshes, const int* trees, int count,
                         bool withIndices)
{
    // Rounds up, so one tree more than a full mesh holds asks for a second mesh, and a count of 0
    // asks for none and destroys the old ones. Meshes that remain are filled again in place.
    const size_t wanted = static_cast<size_t>((count + kMaxTreesPerBillboardMesh - 1) / kMaxTreesPerBillboardMesh);
    while (meshes.size() > wanted)
    {
        DestroySingleObject(meshes.back());
        meshes.pop_back();
    }
    while (meshes.size() < wanted)
        meshes.push_back(MakeBillboardMesh());
    for (size_t k = 0; k < wanted; ++k)
    {
        const int first = static_cast<int>(k) * kMaxTreesPerBillboardMesh;
        FillOneBillboardMesh(pass, *meshes[k], trees + first, std::min(kMaxTreesPerBillboardMesh, count - first),
                             withIndices);
    }
}

void DestroyBillboardMeshes(std::vector<Mesh*>& meshes)
{
    for (Mesh* mesh : meshes)
        DestroySingleObject(mesh);
    meshes.clear();
}

TreeCullNode::~TreeCullNode()
{
    DestroyBillboardMesh();
    delete m_Positive;
    delete m_Negative;
}

void TreeCullNode::DestroyBillboardMesh()
{
    DestroyBillboardMeshes(m_BillboardMeshes);
}

// Returns null when there are no trees; otherwise the caller owns the root, and deleting it
// deletes the nodes below and their meshes. The root starts with every instance index and Split
// shares them out.
TreeCullNode* TreeCullNode::Build(TreeDatabase& database, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                                  int leafCapacity)
{
    const int count = static_cast<int>(database.GetInstances().size());
    if (count == 0)
        return nullptr;
    TreeCullPass pass;
    pass.database = &database;
    pass.terrainPosition = terrainPosition;
    pass.terrainSize = terrainSize;
    TreeCullNode* root = new TreeCullNode(database);
    root->m_Trees.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        root->m_Trees[static_cast<size_t>(i)] = i;
    root->Split(pass, leafCapacity);
    return root;
}

void TreeCullNode::RecomputeBoundsAndPrototypes(const TreeCullPass& pass)
{
    m_Prototypes.clear();
    if (m_Trees.empty())
        return;
    // Starts at a tree's position, since a default box could pull in a place where no tree stands.
    m_Bounds = AABB(pass.WorldPosition(m_Trees[0]), Vector3f(0, 0, 0));
    const std::vector<TreeInstance>& instances = m_Database.GetInstances();
    for (int tree : m_Trees)
    {
        GrowBox(m_Bounds, pass.TreeBox(tree));
        m_Prototypes.push_back(instances[static_cast<size_t>(tree)].index);
    }
    // Sorted and without duplicates, as the binary search in Insert requires.
    std::sort(m_Prototypes.begin(), m_Prototypes.end());
    m_Prototypes.erase(std::unique(m_Prototypes.begin(), m_Prototypes.end()), m_Prototypes.end());
}

void TreeCullNode::Split(const TreeCullPass& pass, int leafCapacity)
{
    RecomputeBoundsAndPrototypes(pass);
    if (static_cast<int>(m_Trees.size()) <= leafCapacity)
        return;
    // Measured over positions alone, without the trees' sizes, so a plane through the middle
    // normally has trees on both sides.
    AABB positions(pass.WorldPosition(m_Trees[0]), Vector3f(0, 0, 0));
    for (int tree : m_Trees)
        GrowBox(positions, pass.WorldPosition(tree));
    const Vector3f& half = positions.m_Extent;
    // Trees standing at practically one spot cannot be parted, so they stay together in a leaf
    // that may exceed leafCapacity.
    if (half.x < kInseparable && half.z < kInseparable)
        return;
    // Cuts across the longer side. With positions X 0..10 and Z 0..4 the normal is X and d is -5;
    // a tree at X 7 gives 2 and goes to the positive side, one at X 5 gives 0 and goes to the
    // negative side.
    m_SplitPlane.normal = half.x > half.z ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    m_SplitPlane.d = -Dot(m_SplitPlane.normal, positions.m_Center);
    std::vector<int> positive, negative;
    for (int tree : m_Trees)
        (SideOf(m_SplitPlane, pass.WorldPosition(tree)) > 0 ? positive : negative).push_back(tree);
    // Rounding may still put every tree on one side; splitting then would recurse without
    // progress.
    if (positive.empty() || negative.empty())
        return;
    // From here on the node is an inner one: it keeps its bounds and plane for Cull, while trees
    // and prototypes live in the leaves.
    m_Trees.clear();
    m_Prototypes.clear();
    m_Positive = new TreeCullNode(m_Database);
    m_Positive->m_Trees.swap(positive);
    m_Negative = new TreeCullNode(m_Database);
    m_Negative->m_Trees.swap(negative);
    m_Positive->Split(pass, leafCapacity);
    m_Negative->Split(pass, leafCapacity);
}

// Expects the new tree to be the last instance already. It follows the split planes down to a leaf
// and widens each box on the way, since Cull skips a whole branch by its box.
bool TreeCullNode::Insert(const TreeCullPass& pass, int leafCapacity)
{
    const int tree = static_cast<int>(m_Database.GetInstances().size()) - 1;
    if (tree < 0)
        return false;
    const AABB box = pass.TreeBox(tree);
    const Vector3f position = pass.WorldPosition(tree);
    TreeCullNode* node = this;
    while (!node->IsLeaf())
    {
        GrowBox(node->m_Bounds, box);
        node = SideOf(node->m_SplitPlane, position) > 0 ? node->m_Positive : node->m_Negative;
    }
    GrowBox(node->m_Bounds, box);
    node->m_SortedDirection = -1;
    // The leaf's billboards lack the new tree, so they are dropped and made again when the leaf is
    // next drawn that way.
    if (node->m_State != kNoMesh)
    {
        node->DestroyBillboardMesh();
        node->m_State = kNoMesh;
    }
    // The box of an empty leaf bounds no trees, so it is computed afresh rather than grown.
    if (node->m_Trees.empty())
    {
        node->m_Trees.push_back(tree);
        node->RecomputeBoundsAndPrototypes(pass);
        return true;
    }
    // A leaf may grow to twice the capacity, 100 trees for a capacity of 50. False means the tree
    // was stored in no leaf, though the boxes on the path have already grown.
    if (static_cast<int>(node->m_Trees.size()) >= 2 * leafCapacity)
        return false;
    node->m_Trees.push_back(tree);
    GrowBox(node->m_Bounds, box);
    const int prototype = m_Database.GetInstances()[static_cast<size_t>(tree)].index;
    std::vector<int>& prototypes = node->m_Prototypes;
    const auto at = std::lower_bound(prototypes.begin(), prototypes.end(), prototype);
    if (at == prototypes.end() || *at != prototype)
        prototypes.insert(at, prototype);
    return true;
}

// Numbers the nine cells around the box, X from low to high and Z from high to low. For a box of
// 0..10 on both axes, a camera at X 15, Z -5 gives 2 + 6 = 8, which is (1, -1) in kDirections.
int TreeCullNode::DirectionIndex(const AABB& box, const Vector3f& camera)
{
    const Vector3f lo = box.GetMin(), hi = box.GetMax();
    const int x = camera.x > hi.x ? 2 : (camera.x > lo.x ? 1 : 0);
    const int z = camera.z > hi.z ? 0 : (camera.z > lo.z ? 3 : 6);
    return x + z;
}

void TreeCullNode::EnsureBillboardMesh(TreeCullPass& pass)
{
    if (m_State == kNoMesh)
    {
        DestroyBillboardMesh();
        // Filled without indices; the reset of m_SortedDirection below makes Cull sort the leaf
        // right after this call.
        FillBillboardMeshes(pass, m_BillboardMeshes, m_Trees.data(), static_cast<int>(m_Trees.size()), false);
        m_SortedDirection = -1;
    }
    m_State = kDrawn;
    pass.visibleLeaves.push_back(this);
}

// Orders the triangles back to front for a camera on the given side. The trees are divided among
// meshes exactly as in FillBillboardMeshes, and each mesh is sorted by itself because its indices
// reach only its own vertices.
void TreeCullNode::SortBillboards(const TreeCullPass&, int direction)
{
    const std::vector<TreeInstance>& instances = m_Database.GetInstances();
    const Vector2f v = kDirections[direction];
    for (size_t k = 0; k < m_BillboardMeshes.size(); ++k)
    {
        const int first = static_cast<int>(k) * kMaxTreesPerBillboardMesh;
        const int count = std::min(kMaxTreesPerBillboardMesh, static_cast<int>(m_Trees.size()) - first);
        std::vector<int> order(static_cast<size_t>(count));
        for (int j = 0; j < count; ++j)
            order[static_cast<size_t>(j)] = j;
        if (direction != 4)
        {
            std::vector<float> keys(static_cast<size_t>(count));
            for (int j = 0; j < count; ++j)
            {
                const Vector3f& p = instances[static_cast<size_t>(m_Trees[static_cast<size_t>(first + j)])].position;
                // The key grows towards the camera. For direction 5, (1, 0), trees at x 0.2 and
                // 0.7 get those values as keys, and 0.2, the farther one, is drawn first.
                keys[static_cast<size_t>(j)] = v.x * p.x + v.y * p.z;
            }
            std::stable_sort(order.begin(), order.end(),
                             [&keys](int a, int b)
                             { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
        }
        SetBillboardTriangles(*m_BillboardMeshes[k], order.data(), count);
        // Only the indices changed, so no vertex channel is marked.
        m_BillboardMeshes[k]->SetChannelsDirty(0, true);
    }
}

void TreeCullNode::Cull(TreeCullPass& pass, const Vector3f& camera, const Plane planes[6])
{
    // The box encloses its trees, so none is nearer than this on the ground plane and the whole
    // branch can be dropped when it is beyond the tree distance.
    const float h = SquaredXZDistance(m_Bounds, camera);
    if (h > pass.squaredTreeDistance)
        return;
    if (!IsLeaf())
    {
        // The far side first, so leaves are listed back to front.
        if (SideOf(m_SplitPlane, camera) > 0)
        {
            m_Negative->Cull(pass, camera, planes);
            m_Positive->Cull(pass, camera, planes);
        }
        else
        {
            m_Positive->Cull(pass, camera, planes);
            m_Negative->Cull(pass, camera, planes);
        }
        return;
    }
    // The whole leaf lies past the fade end, so no tree in it needs a mesh and one frustum test
    // serves for all of them.
    if (h > pass.squaredFadeEnd)
    {
        if (!IntersectAABBFrustum(m_Bounds, planes))
            return;
        m_Direction = DirectionIndex(m_Bounds, camera);
        EnsureBillboardMesh(pass);
        // EnsureBillboardMesh resets m_SortedDirection for a new mesh, so the sort is skipped only
        // if the indices already fit this side.
        if (m_Direction == m_SortedDirection)
            return;
        m_SortedDirection = m_Direction;
        SortBillboards(pass, m_Direction);
        return;
    }
    std::vector<TreeInstance>& instances = m_Database.GetInstances();
    for (int tree : m_Trees)
    {
        const Vector3f w = pass.WorldPosition(tree);
        const float dx = w.x - camera.x, dz = w.z - camera.z;
        const float e = dx * dx + dz * dz;
        // Stored before the distance test, so trees of this leaf that are too far get their new
        // distance as well.
        instances[static_cast<size_t>(tree)].cameraDistance = e;
        if (!(e < pass.squaredTreeDistance))
            continue;
        // With a fade end of 50 and a tree distance of 100, a tree at 40 (1600 < 2500) goes to the
        // meshes and one at 60 (3600) to the billboards. Mesh trees are listed without a frustum
        // test, so that list can hold trees outside the view.
        if (e < pass.squaredFadeEnd)
            pass.meshTrees.push_back(tree);
        else if (IntersectAABBFrustum(pass.TreeBox(tree), planes))
            pass.billboards.push_back(tree);
    }
}
