// The serialized form of a mesh: the raw index, skin and vertex fields, or, for compression levels 1 to
// 3, those fields empty and the compressed form after them. Copies between live objects always travel raw.
#include <string>

#include "Runtime/MeshRendering/BoneInfluenceTransfer.h"
#include "Runtime/MeshRendering/CompressedMesh.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

// Both forms transfer the same fields in the same order, so the stream's layout does not depend on
// the compression level.
template <class TransferFunction> void Mesh::TransferVertexFields(TransferFunction& transfer)
{
    // The flag overrides the level: a mesh at level 2 still travels raw when it is set.
    const bool raw = m_MeshCompression == 0 || (transfer.GetFlags() & kIgnoreGameObjectLink) != 0;
    std::vector<uint8_t> emptyIndices;
    std::vector<BoneInfluence> emptySkin;
    VertexData emptyVertexData;
    CompressedMesh compressed;
    if (transfer.IsWriting() && !raw)
        CompressMesh(compressed, *this, m_MeshCompression);

    // In the compressed form the empty locals stand in for the members. A read therefore fills the
    // locals, and the members wait for DecompressMesh, which runs once the compressed data has
    // arrived.
    transfer.Transfer(raw ? m_IndexBuffer : emptyIndices, "m_IndexBuffer");
    transfer.Align();
    transfer.Transfer(raw ? m_Skin : emptySkin, "m_Skin");
    transfer.Transfer(raw ? m_VertexData : emptyVertexData, "m_VertexData");
    transfer.Align();
    transfer.Transfer(compressed, "m_CompressedMesh");

    if (transfer.IsReading() && !raw)
        DecompressMesh(compressed, *this);
}

template <class TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(8);
    TRANSFER(m_SubMeshes);
    TRANSFER(m_Shapes);
    TRANSFER(m_BindPose);
    TRANSFER(m_BoneNameHashes);
    TRANSFER(m_RootBoneNameHash);
    // Must come before TransferVertexFields, which picks the raw or compressed form from this
    // value when reading too.
    TRANSFER(m_MeshCompression);
    TRANSFER(m_StreamCompression);
    TRANSFER(m_IsReadable);
    TRANSFER(m_KeepVertices);
    TRANSFER(m_KeepIndices);
    transfer.Align();
    TransferVertexFields(transfer);
    TRANSFER(m_LocalAABB);
    TRANSFER(m_MeshUsageFlags);
    if (transfer.IsReading())
    {
        // Runs after the last field is read, so validation sees the complete mesh.
        ValidateLoadedData();
        m_VerticesDirty = m_IndicesDirty = true;
    }
}

NORVO_IMPLEMENT_TRANSFER(Mesh)
