#pragma once
// The tree renderer's hierarchy over one terrain's trees: each inner node splits its trees in two by
// a vertical plane; a leaf holds at most the leaf capacity after splitting (more only when its trees
// stand at one x-z point) and twice that through insertion. Culling walks it from the camera outwards,
// sorting trees into meshes and billboards, skipping groups beyond the tree distance and drawing whole
// leaves beyond the fade end with one prebuilt billboard mesh each, whose index list is re-sorted only
// when the camera enters another of nine regions around the leaf. Nodes own their children and their
// billboard meshes; main thread only.
//
//   TreeCullNode* root = TreeCullNode::Build(database, terrainPosition, terrainSize, 500);
//   root->Cull(pass, cameraPosition, planes); // fills pass.visibleLeaves, meshTrees and billboards
#include <vector>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Plane.h"

class Mesh;
class TreeCullNode;
class TreeDatabase;

// One billboard mesh holds at most this many trees: four vertices each, addressed by 16-bit indices.
constexpr int kMaxTreesPerBillboardMesh = 16384;

// What a culling reads (the terrain's place, the distance bands, the billboard pictures) and fills.
struct TreeCullPass
{
    TreeDatabase* database = nullptr; // not owned
    Vector3f terrainPosition = Vector3f(0, 0, 0);
    Vector3f terrainSize = Vector3f(1, 1, 1);
    float squaredTreeDistance = 0;
    float squaredFadeEnd = 0;
    const std::vector<Rectf>* billboardRects = nullptr; // per prototype; none: empty rects

    std::vector<TreeCullNode*> visibleLeaves; // leaves drawn with their own meshes, in drawing order
    std::vector<int> meshTrees;               // instances drawn as meshes
    std::vector<int> billboards;              // single trees drawn in the per-frame billboard batch

    Vector3f WorldPosition(int instance) const;
    AABB TreeBox(int instance) const;
};

// Writes the trees' quads into as many meshes as kMaxTreesPerBillboardMesh needs (made and dropped
// here; `meshes` owns them), with their index lists when `withIndices`. Bounds cover every billboard.
void FillBillboardMeshes(const TreeCullPass& pass, std::vector<Mesh*>& meshes, const int* trees, int count,
                         bool withIndices);
void DestroyBillboardMeshes(std::vector<Mesh*>& meshes);

class TreeCullNode
{
  public:
    enum State
    {
        kNoMesh = 0,
        kDrawn = 1,
        kDrawnLastFrame = -1,
    };

    explicit TreeCullNode(TreeDatabase& database) : m_Database(database) {}
    ~TreeCullNode();
    TreeCullNode(const TreeCullNode&) = delete;
    TreeCullNode& operator=(const TreeCullNode&) = delete;

    // A root over every instance, split down to `leafCapacity`; null when there are no instances.
    static TreeCullNode* Build(TreeDatabase& database, const Vector3f& terrainPosition, const Vector3f& terrainSize,
                               int leafCapacity);
    void Split(const TreeCullPass& pass, int leafCapacity);
    // Inserts the database's last instance; false when its leaf is full (2 x capacity): rebuild.
    bool Insert(const TreeCullPass& pass, int leafCapacity);
    void Cull(TreeCullPass& pass, const Vector3f& camera, const Plane planes[6]);

    bool IsLeaf() const { return !m_Positive; }
    const std::vector<int>& GetTrees() const { return m_Trees; }
    const AABB& GetBounds() const { return m_Bounds; }
    const Plane& GetSplitPlane() const { return m_SplitPlane; }
    const TreeCullNode* GetPositive() const { return m_Positive; }
    const TreeCullNode* GetNegative() const { return m_Negative; }
    const std::vector<int>& GetPrototypes() const { return m_Prototypes; }
    const std::vector<Mesh*>& GetBillboardMeshes() const { return m_BillboardMeshes; }
    int GetState() const { return m_State; }
    void SetState(int state) { m_State = state; }
    int GetDirection() const { return m_Direction; }
    int GetSortedDirection() const { return m_SortedDirection; }
    void DestroyBillboardMesh();

    // The region of the camera around a box, 0..8 (4: inside in x and z).
    static int DirectionIndex(const AABB& box, const Vector3f& camera);

  private:
    void RecomputeBoundsAndPrototypes(const TreeCullPass& pass);
    void EnsureBillboardMesh(TreeCullPass& pass);
    void SortBillboards(const TreeCullPass& pass, int direction);

    TreeDatabase& m_Database;
    std::vector<int> m_Trees; // empty in inner nodes
    AABB m_Bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    std::vector<Mesh*> m_BillboardMeshes; // leaves only; one unless the leaf passes the 16-bit range
    int m_SortedDirection = -1;
    int m_Direction = 0;
    int m_State = kNoMesh;
    Plane m_SplitPlane = {Vector3f(0, 0, 0), 0};
    std::vector<int> m_Prototypes; // distinct, ascending
    TreeCullNode* m_Positive = nullptr;
    TreeCullNode* m_Negative = nullptr;
};
