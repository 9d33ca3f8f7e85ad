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

struct CompressedMesh;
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
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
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
    // Small positive id from the pool shared by all meshes; 0 until assigned on awake.
    int GetInternalMeshID() const { return m_InternalMeshID; }
    bool GetVerticesDirty() const { return m_VerticesDirty; }
    bool GetIndicesDirty() const { return m_IndicesDirty; }
    // Set when positions or indices change; the physics module re-cooks its collision meshes.
    bool IsCollisionDataDirty() const { return m_CollisionDataDirty; }
    void ClearCollisionDataDirty() { m_CollisionDataDirty = false; }

    // --- changes ---
    // Marks what the buffer must upload again (vertices when mask is not 0), drops what positions and
    // indices feed (collision data, bone bounds) and tells the object users.
    void SetChannelsDirty(uint32_t channelMask, bool indicesChanged);

    // --- device buffer (created lazily, owned by the mesh) ---
    // The buffer refreshed for at least the wanted channels (0: positions); null without indices.
    VBO* GetSharedVBO(uint32_t wantedChannels);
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

    // --- users ---
    // Appends the node (unlinking it first if it is in a list); users hear in the order they joined.
    void AddObjectUser(MeshObjectUserNode& node);
    void AddIntermediateUser(MeshIntermediateUserNode& node);
    // Delivers the message with this mesh to every object user; a user may unlink itself meanwhile.
    void SendUserMessage(const MessageDescriptor& message);
    enum IntermediateUserEvent
    {
        kIntermediateMeshDeleted = 0,
        kIntermediateBoundsChanged = 1,
    };
    void NotifyIntermediateUsers(IntermediateUserEvent event);

  private:
    friend void CompressMesh(CompressedMesh& compressed, Mesh& mesh, int level);
    friend void DecompressMesh(const CompressedMesh& compressed, Mesh& mesh);
    template <class TransferFunction> void TransferVertexFields(TransferFunction& transfer);
    // Reports and drops skin, blend-shape and submesh data that does not fit the mesh.
    void ValidateLoadedData();
    void AppendTriangles(IndexArray& triangles, int submesh) const;

    VertexData m_VertexData;
    uint8_t m_MeshCompression;
    uint8_t m_StreamCompression;
    bool m_IsReadable;
    bool m_KeepVertices;
    bool m_KeepIndices;
    int m_InternalMeshID;
    int m_MeshUsageFlags;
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
    VBO* m_VBO;                // owned; made and deleted through MeshDeviceServices
    uint32_t m_BufferChannels; // channels uploaded to m_VBO
    ListElement m_ObjectUsers; // heads of the user lists
    ListElement m_IntermediateUsers;
};
