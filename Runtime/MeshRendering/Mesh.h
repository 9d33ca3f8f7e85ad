#pragma once
// The triangle-mesh asset: vertex data, a 16-bit index buffer split into submeshes, local bounds,
// skinning data (bind poses, per-vertex bone influences, bone name hashes) and blend shapes.
// Read on the loading thread (Transfer, AwakeFromLoadThreaded) before anyone else sees it; everything
// else runs on the main thread. The skin caches and bone bounds are filled lazily and are not
// thread-safe.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/MeshRendering/MeshTypes.h"
#include "Runtime/MeshRendering/MeshUsers.h"
#include "Runtime/MeshRendering/VertexData.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Geometry/IndexArray.h"

struct ColorRGBA32;
struct ColorRGBAf;
struct CompressedMesh;
struct Vector2f;
struct Vector4f;
struct IndexBufferData;
struct VertexBufferData;
class VBO;
struct MessageDescriptor;

class Mesh : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(Mesh, ClassID::kMesh, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Mesh(MemLabel label);
    ~Mesh() override;

    int ReleaseResources() override;
    // Cooks the collision streams "m_MeshUsageFlags" asks for (MeshCollision.cpp).
    void AwakeFromLoadThreaded() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // --- vertices ---
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    const VertexData& GetVertexData() const { return m_VertexData; }
    VertexData& GetVertexData() { return m_VertexData; }
    // Re-lays the vertex data out for count vertices with the channels in mask, in the layouts this
    // mesh takes (skinning, blend shapes, stream compression); resizes a present skin with it (new
    // influences zero). Answers the channels present now that were not before.
    uint32_t ResizeVertices(uint32_t count, uint32_t channelMask);

    // --- indices and submeshes ---
    int GetSubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(int i) const { return m_SubMeshes[i]; }
    std::vector<SubMesh>& GetSubMeshes() { return m_SubMeshes; }
    // Null when the index buffer is empty or the submesh starts at or past its end.
    const uint16_t* GetSubMeshIndexData(int i) const;
    uint32_t GetTotalIndexCount() const { return static_cast<uint32_t>(m_IndexBuffer.size() / 2); }
    std::vector<uint8_t>& GetIndexBuffer() { return m_IndexBuffer; }
    const std::vector<uint8_t>& GetIndexBuffer() const { return m_IndexBuffer; }
    int GetPrimitiveCount() const;
    // Triangles of every submesh (strips and quads expanded; lines and points refused).
    void GetTriangles(IndexArray& triangles) const;
    void GetTriangles(IndexArray& triangles, int submesh) const;
    // False when the mesh has fewer than i + 1 triangles.
    bool GetTriangle(int i, uint32_t indices[3]) const;

    // --- skinning ---
    const std::vector<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
    std::vector<Matrix4x4f>& GetBindposes() { return m_BindPose; }
    const std::vector<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    std::vector<uint32_t>& GetBoneNameHashes() { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void SetRootBoneNameHash(uint32_t hash) { m_RootBoneNameHash = hash; }
    std::vector<BoneInfluence>& GetSkinInfluences() { return m_Skin; }
    const std::vector<BoneInfluence>& GetSkinInfluences() const { return m_Skin; }
    // bonesPerVertex 4: the influences; 2: two-bone records with the first two weights rescaled to sum
    // to 1; 1: the first bone index of each vertex. Null for an empty skin or another count.
    const void* GetSkin(int bonesPerVertex);
    // The largest bone index of the skin, 0 for an empty one.
    int GetMaxBoneIndex();
    // Per-bone bounds in bind-pose space of the vertices each bone influences.
    const std::vector<MinMaxAABB>& GetBoneBounds();
    // Drops the skin caches, bone bounds and max bone index.
    void ClearSkinCache();

    // --- blend shapes, bounds, settings ---
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    void SetLocalAABB(const AABB& box) { m_LocalAABB = box; }
    int GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(int level) { m_MeshCompression = static_cast<uint8_t>(level); }
    int GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(int value) { m_StreamCompression = static_cast<uint8_t>(value); }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    int GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    // As the data writers set it before writing the mesh; the player only reads it.
    void SetMeshUsageFlags(int flags) { m_MeshUsageFlags = flags; }
    // Small positive id from the pool shared by all meshes; 0 until assigned on awake.
    int GetInternalMeshID() const { return m_InternalMeshID; }
    bool GetVerticesDirty() const { return m_VerticesDirty; }
    bool GetIndicesDirty() const { return m_IndicesDirty; }
    // Set when positions or indices change; the physics module re-cooks its collision meshes.
    bool IsCollisionDataDirty() const { return m_CollisionDataDirty; }
    void ClearCollisionDataDirty() { m_CollisionDataDirty = false; }
    // The physics module's unscaled collision mesh of this mesh, made on first request (which clears the
    // collision-data mark unless the other kind keeps an older mesh) and kept until the mesh releases its
    // resources; null without the physics module or when cooking fails.
    void* GetSharedTriangleCollisionMesh() { return GetSharedCollisionMesh(kCollisionTriangle); }
    void* GetSharedConvexCollisionMesh() { return GetSharedCollisionMesh(kCollisionConvex); }
    bool HasSharedCollisionMesh(int kind) const { return m_Collision.meshes[kind] != nullptr; }
    // Drops the kept collision meshes without freeing them: the physics kit that owns them is going away.
    void ForgetCollisionMeshes();
    // "m_MeshUsageFlags" bits: cook that collision mesh while loading.
    static const int kUsageCookTriangle = 0x04;
    static const int kUsageCookConvex = 0x02;
    enum CollisionKind : int
    {
        kCollisionTriangle = 0,
        kCollisionConvex = 1,
    };

    // --- changes ---
    // Marks what the buffer must upload again (vertices when mask is not 0), drops what positions and
    // indices feed (collision data, bone bounds) and tells the object users.
    void SetChannelsDirty(uint32_t channelMask, bool indicesChanged);

    // Vertex channels. Refused (logged, nothing changed) for a wrong count; the position, normal,
    // tangent, uv and colour setters do nothing at all while "m_StreamCompression" is not 0. An empty
    // array removes a channel. Growing the positions gives new vertices default values in the other
    // channels; a changed count recomputes the bounds.
    bool SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    // set 0 is uv, 1 is uv2.
    void SetUv(int set, const Vector2f* uv, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    // Components above 1 give 255, below 0 or NaN give 0.
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    // count 0 empties the skin; false for a count other than the vertex count.
    bool SetBoneWeights(const BoneInfluence* influences, uint32_t count);
    void SetBindposes(const Matrix4x4f* poses, uint32_t count);

    // Bounds and normals.
    void SetBounds(const AABB& box);
    // The mesh's bounds (blend-shape offsets included) and every submesh's; tells the users.
    void RecalculateBounds();
    void RecalculateSubmeshBounds(int submesh);
    void UpdateSubMeshVertexRange(int submesh);
    // Area-weighted face normals of every triangle, normalised per vertex.
    void RecalculateNormals();

    // Indices and submeshes.
    enum SetTrianglesFlags : uint32_t
    {
        kIndices16Bit = 0x01,
        kMarkCollisionDirty = 0x04,
        kOnlySizeIndices = 0x08, // no copy; null source allowed; no checks of the values
        kDontScanIndices = 0x10, // the submesh takes the whole vertex range and the mesh's bounds
        kDontRecalculateBounds = 0x20,
    };
    // Replaces one submesh's indices (16-bit when flags has kIndices16Bit, else signed 32-bit); later
    // submeshes move so all stay contiguous. Refused with a logged error for a null source, a bad
    // submesh, a triangle count not a multiple of 3 or an index past the vertices.
    bool SetTriangles(const void* indices, uint32_t count, int submesh, int topology, uint32_t flags);
    // Cuts or appends (empty) submeshes; recompute recomputes the bounds after appending.
    void SetSubMeshCount(int count, bool recompute);
    // The submesh's indices whatever its topology.
    void GetIndices(IndexArray& indices, int submesh) const;

    // One empty submesh, no indices, skin or blend shapes; keepLayout keeps the vertex channels (with
    // no vertices), otherwise the vertex data goes. Bind poses, bone hashes and bounds stay.
    void Clear(bool keepLayout);
    // This mesh becomes a copy of source with positions transformed by m and normals and tangents by
    // its inverse transpose (renormalised); bounds are copied untransformed. Bind poses, bone hashes
    // and blend shapes are not copied.
    void CopyTransformed(const Mesh& source, const Matrix4x4f& m);
    // Re-lays the vertex data out in the layouts this mesh takes now.
    void RefreshVertexLayout();
    // Re-lays out and uploads; a mesh that is not readable (or is made so) then drops the CPU copies
    // its buffer does not read, unless it keeps them.
    void UploadMeshData(bool markNoLongerReadable);
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    // The component's own copy of a shared mesh, made on the first request and kept as the mesh's
    // owner: a readable shared mesh is copied (named "<name> Instance"); one without CPU vertices, or
    // none, gives a new empty mesh named after the component's game object.
    static Mesh* GetInstantiatedMesh(Mesh* mesh, Object& component);
    // Instance id of the component this mesh was made for; 0 for a shared mesh.
    int GetOwner() const { return m_Owner; }
    void SetOwner(int componentInstanceID) { m_Owner = componentInstanceID; }

    // --- device buffer (created lazily, owned by the mesh) ---
    // The buffer refreshed for at least the wanted channels (0: positions); null without indices.
    VBO* GetSharedVBO(uint32_t wantedChannels);
    // The channels the buffer holds once GetSharedVBO(wantedChannels) has run, without running it.
    uint32_t GetSharedVBOChannels(uint32_t wantedChannels) const;
    // Creates, refreshes (only what is dirty or newly wanted) or, without indices, deletes the buffer.
    void UpdateSharedVBO(uint32_t wantedChannels);
    // Fills another buffer with this mesh's vertices and indices; false without indices. The mesh's
    // own dirty flags stay.
    bool CopyToVBO(uint32_t wantedChannels, VBO& buffer);
    // Describes every present channel; a requested colour channel the mesh lacks is added (white).
    void FillVertexBufferData(VertexBufferData& data, uint32_t wantedChannels);
    void FillIndexBufferData(IndexBufferData& data) const;
    void EnsureColorChannel(uint32_t wantedChannels);
    // The next upload uses dynamic buffers.
    void MarkDynamic() { m_IsDynamic = true; }
    bool IsDynamic() const { return m_IsDynamic; }
    uint32_t GetBufferChannels() const { return m_BufferChannels; }

    // --- device reads of the CPU data ---
    // A skinning job or batch that reads this mesh's vertices records the device's next CPU fence;
    // every change of the data waits for it first.
    void SetCPUFence(uint32_t fence)
    {
        m_CPUFence = fence;
        m_CPUFenceValid = true;
    }
    void WaitOnCPUFence();

    // --- users ---
    // Appends the node (unlinking it first if it is in a list); users hear in the order they joined.
    void AddObjectUser(MeshObjectUserNode& node);
    void AddIntermediateUser(MeshIntermediateUserNode& node);
    // Delivers the message with this mesh to every object user (with texCoordsOnly, to those that want
    // notices of texture-coordinate changes); a user may unlink itself meanwhile.
    void SendUserMessage(const MessageDescriptor& message, bool texCoordsOnly = false);
    enum IntermediateUserEvent
    {
        kIntermediateMeshDeleted = 0,
        kIntermediateBoundsChanged = 1,
    };
    void NotifyIntermediateUsers(IntermediateUserEvent event);

  private:
    void* GetSharedCollisionMesh(int kind);
    // Frees the kept streams and collision meshes through the physics module.
    void ReleaseCollisionData();
    friend void CompressMesh(CompressedMesh& compressed, Mesh& mesh, int level);
    friend void DecompressMesh(const CompressedMesh& compressed, Mesh& mesh);
    template <class TransferFunction> void TransferVertexFields(TransferFunction& transfer);
    // Reports and drops skin, blend-shape and submesh data that does not fit the mesh.
    void ValidateLoadedData();
    void AppendTriangles(IndexArray& triangles, int submesh) const;
    // Copies count values of elementBytes into the channel, adding it when absent; removes the channel
    // for an empty array. False when refused.
    bool SetChannelData(int channel, const void* values, uint32_t count, size_t elementBytes);
    // SetChannelData for normals, tangents and colours, which leave bounds and collision data alone.
    void SetNonPositionChannel(int channel, const void* values, uint32_t count, size_t elementBytes);
    // The submesh's indices that lie inside the index buffer.
    uint32_t GetClampedIndexCount(int submesh) const;
    void ApplyNewVertexDefaults(uint32_t firstNew);
    // False, with an error, for vertices whose CPU copy was dropped after upload.
    bool HasVertexMemory() const;

    VertexData m_VertexData;
    uint8_t m_MeshCompression;
    uint8_t m_StreamCompression;
    bool m_IsReadable;
    bool m_KeepVertices;
    bool m_KeepIndices;
    int m_InternalMeshID;
    int m_MeshUsageFlags;
    // Opaque physics-module handles by kind: cooked streams from the loading thread, turned into kit
    // meshes on the main thread. Owned by this mesh, freed through the physics module.
    struct CollisionData
    {
        void* streams[2] = {nullptr, nullptr};
        void* meshes[2] = {nullptr, nullptr};
    };
    CollisionData m_Collision;
    std::vector<uint8_t> m_IndexBuffer; // 16-bit little-endian indices
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPose;
    BlendShapeData m_Shapes;
    std::vector<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash;
    std::vector<MinMaxAABB> m_BoneBoundsCache;
    std::vector<BoneInfluence> m_Skin;
    std::vector<BoneInfluence2> m_TwoBoneSkinCache;
    std::vector<int32_t> m_OneBoneSkinCache;
    int m_MaxBoneIndex; // -1 while not computed
    AABB m_LocalAABB;
    bool m_VerticesDirty;
    bool m_IndicesDirty;
    bool m_CollisionDataDirty;
    bool m_IsDynamic;
    bool m_IndicesDropped; // the CPU indices were freed after upload; the buffer keeps them
    uint32_t m_CPUFence = 0;
    bool m_CPUFenceValid = false;
    int m_Owner;               // instance id of the component this mesh is an instance for
    VBO* m_VBO;                // owned; made and deleted through MeshDeviceServices
    uint32_t m_BufferChannels; // channels uploaded to m_VBO
    ListElement m_ObjectUsers; // heads of the user lists
    ListElement m_IntermediateUsers;
};
