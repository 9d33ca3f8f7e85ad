// A mesh made as a transformed copy of another.
#include <cmath>

#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/MeshRendering/Mesh.h"

namespace
{
// A direction no longer than 1e-5 after the transform becomes zero instead of being divided by
// almost nothing.
Vector3f TransformDirection(const Matrix3x3f& n, const Vector3f& v)
{
    const Vector3f d = n.MultiplyVector3(v);
    const float length = Magnitude(d);
    return length > 1e-5f ? d / length : Vector3f(0, 0, 0);
}
} // namespace

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& m)
{
    WaitOnCPUFence();
    // A mesh cannot be its own source, since it is resized and written while the source is read.
    // On refusal this mesh keeps its content.
    if (&source == this || !source.HasVertexMemory())
        return;
    const uint32_t count = source.GetVertexCount();
    // The skin first: the vertex layout depends on it.
    m_Skin = source.m_Skin;
    // Asks for the source's channels; one the source lacks gives a null iterator, and its loop
    // below does not run.
    ResizeVertices(count, source.GetAvailableChannels());
    const VertexData& from = source.m_VertexData;
    StrideIterator<Vector3f> inPositions = from.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    StrideIterator<Vector3f> outPositions = m_VertexData.MakeStrideIterator<Vector3f>(kVertexChannelVertex);
    for (uint32_t v = 0; v < count && !inPositions.IsNull() && !outPositions.IsNull(); ++v)
        outPositions[v] = m.MultiplyPoint3(inPositions[v]);

    Matrix3x3f normalMatrix = Matrix3x3f::FromMatrix4x4(m);
    // Normals need the inverse transpose to stay at right angles to the surface. Stretching x by 2
    // turns an edge (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0), whose
    // dot product is still 0.
    normalMatrix.InvertTranspose();
    StrideIterator<Vector3f> inNormals = from.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
    StrideIterator<Vector3f> outNormals = m_VertexData.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
    for (uint32_t v = 0; v < count && !inNormals.IsNull() && !outNormals.IsNull(); ++v)
        outNormals[v] = TransformDirection(normalMatrix, inNormals[v]);
    StrideIterator<float> inTangents = from.MakeStrideIterator<float>(kVertexChannelTangent);
    StrideIterator<float> outTangents = m_VertexData.MakeStrideIterator<float>(kVertexChannelTangent);
    for (uint32_t v = 0; v < count && !inTangents.IsNull() && !outTangents.IsNull(); ++v)
    {
        const float* in = &inTangents[v];
        float* out = &outTangents[v];
        const Vector3f t = TransformDirection(normalMatrix, Vector3f(in[0], in[1], in[2]));
        out[0] = t.x;
        out[1] = t.y;
        out[2] = t.z;
        // Not part of the direction, so it is carried over unchanged.
        out[3] = in[3];
    }
    if (from.GetDataPtr() && m_VertexData.GetDataPtr())
        CopyChannels(count, kVertexChannelMaskColor | kVertexChannelMaskTexCoord0 | kVertexChannelMaskTexCoord1,
                     from.GetStreams(), from.GetChannels(), from.GetDataPtr(), m_VertexData.GetStreams(),
                     m_VertexData.GetChannels(), m_VertexData.GetDataPtr());

    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_LocalAABB = source.m_LocalAABB;
    // Comes after the data is in place because it tells the users at once. Passing true also
    // clears m_IndicesDropped, so the copied indices get uploaded.
    SetChannelsDirty(GetAvailableChannels(), true);
    ClearSkinCache();
}
