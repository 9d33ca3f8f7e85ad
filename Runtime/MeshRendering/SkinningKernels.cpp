/*
 * Deforms vertices by blending bone matrices per vertex and applying the blend to position, normal
 * and tangent. SkinVerticesVectorized checks the job's layout and picks one of nine packed kernels
 * by bone count and channels, or hands other strides and offsets to SkinVerticesGeneric. Both
 * routes end in the same SkinLoop, which differs only in the strides and offsets it is given. The
 * job's bone matrices and influences must be filled in before either entry point is called.
 */
#include "Runtime/MeshRendering/SkinningKernels.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/VertexBytes.h"

namespace
{
// Builds one vertex's matrix from its influence record. Bone indices are used as they are, so they
// must lie within the bones array.
template <int kBones> inline void BlendMatrix(const Matrix4x4f* bones, const uint8_t* influence, Matrix4x4f& out)
{
    // A one-bone record is a bare int32 index without a weight, so the matrix is copied unscaled.
    if (kBones == 1)
    {
        int32_t index;
        std::memcpy(&index, influence, 4);
        out = bones[index];
        return;
    }
    float weights[kBones];
    int32_t indices[kBones];
    // Weights come before indices in the record: with two bones the indices start at byte 8, with
    // four at byte 16. Copying the bytes out avoids any alignment demand on the influence stream.
    std::memcpy(weights, influence, sizeof(weights));
    std::memcpy(indices, influence + sizeof(weights), sizeof(indices));
    // The first bone assigns and the others add, so `out` needs no clearing. Weights 0.75 and 0.25
    // on elements 4 and 8 give 3 + 2 = 5.
    const float* first = bones[indices[0]].m_Data;
    for (int e = 0; e < 16; ++e)
        out.m_Data[e] = first[e] * weights[0];
    for (int k = 1; k < kBones; ++k)
    {
        const float* bone = bones[indices[k]].m_Data;
        for (int e = 0; e < 16; ++e)
            out.m_Data[e] += bone[e] * weights[k];
    }
}

// normalOffset/tangentOffset < 0: the stream has no such channel.
template <int kBones>
void SkinLoop(const Matrix4x4f* bones, const uint8_t* in, int inStride, uint8_t* out, int outStride,
              const uint8_t* influences, int count, int normalOffset, int tangentOffset)
{
    // 4, 16 or 32 bytes, matching the index, BoneInfluence2 and BoneInfluence records.
    const int recordSize = kBones == 1 ? 4 : kBones * 8;
    Matrix4x4f m;
    for (int v = 0; v < count; ++v, in += inStride, out += outStride, influences += recordSize)
    {
        BlendMatrix<kBones>(bones, influences, m);
        // Bytes of the destination stride that belong to no skinned channel are left untouched.
        Store3(out, m.MultiplyPoint3(Load3(in)));
        if (normalOffset >= 0)
            Store3(out + normalOffset, m.MultiplyVector3(Load3(in + normalOffset)));
        if (tangentOffset >= 0)
        {
            // Directions take no translation and are not renormalised, so a scaling bone changes
            // their length.
            Store3(out + tangentOffset, m.MultiplyVector3(Load3(in + tangentOffset)));
            // The tangent's w is a sign for the bitangent, not a direction, so it passes through
            // unchanged.
            std::memcpy(out + tangentOffset + 12, in + tangentOffset + 12, 4);
        }
    }
}

// The packed-stream kernels: stride from the variant, count from the range (at least one vertex).
template <int kBones, int kVariant>
void SkinPacked(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* destination)
{
    const int stride = kVariant == 0 ? 12 : kVariant == 1 ? 24 : 40;
    const uint8_t* in = static_cast<const uint8_t*>(begin);
    ptrdiff_t bytes = static_cast<const uint8_t*>(end) - in;
    // Rounds a partial last vertex up: 100 bytes at stride 24 count as 5 vertices.
    int count = static_cast<int>((bytes + stride - 1) / stride);
    if (count < 1)
        count = 1;
    SkinLoop<kBones>(bones, in, stride, static_cast<uint8_t*>(destination), stride,
                     static_cast<const uint8_t*>(influences), count, kVariant >= 1 ? 12 : -1, kVariant == 2 ? 24 : -1);
}

template <int kBones> void SkinGenericBones(const SkinMeshInfo& info)
{
    const int normalOffset = info.skinNormals ? info.normalOffset : -1;
    // Tangents go through the matrix only together with normals; the pass after the loop handles
    // tangents on their own.
    const int tangentOffset = info.skinTangents && info.skinNormals ? info.tangentOffset : -1;
    SkinLoop<kBones>(info.boneMatrices, static_cast<const uint8_t*>(info.sourceVertices), info.sourceStride,
                     static_cast<uint8_t*>(info.destinationVertices), info.destinationStride,
                     static_cast<const uint8_t*>(info.influences), info.vertexCount, normalOffset, tangentOffset);
    // SkinLoop was told there is no tangent channel, so the 16 bytes of each tangent still have to
    // reach the destination here.
    if (info.skinTangents && !info.skinNormals)
    {
        const uint8_t* in = static_cast<const uint8_t*>(info.sourceVertices) + info.tangentOffset;
        uint8_t* out = static_cast<uint8_t*>(info.destinationVertices) + info.tangentOffset;
        for (int v = 0; v < info.vertexCount; ++v, in += info.sourceStride, out += info.destinationStride)
            std::memcpy(out, in, 16);
    }
}
} // namespace

// These nine wrappers fix the bone count and stream variant, giving each combination a plain
// function that fits the SkinKernel signature and the table below.
void SkinPosition1Bone(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<1, 0>(b, s, e, i, d);
}
void SkinPositionNormal1Bone(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<1, 1>(b, s, e, i, d);
}
void SkinPositionNormalTangent1Bone(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<1, 2>(b, s, e, i, d);
}
void SkinPosition2Bones(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<2, 0>(b, s, e, i, d);
}
void SkinPositionNormal2Bones(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<2, 1>(b, s, e, i, d);
}
void SkinPositionNormalTangent2Bones(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<2, 2>(b, s, e, i, d);
}
void SkinPosition4Bones(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<4, 0>(b, s, e, i, d);
}
void SkinPositionNormal4Bones(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<4, 1>(b, s, e, i, d);
}
void SkinPositionNormalTangent4Bones(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)
{
    SkinPacked<4, 2>(b, s, e, i, d);
}

bool SkinVerticesVectorized(const SkinMeshInfo& info)
{
    // Nothing has been written at this point, so after false the caller can still run
    // SkinVerticesGeneric, which covers this case.
    if (info.skinTangents && !info.skinNormals)
        return false;
    // Must come before the kernel call, because a kernel would process one vertex even for an
    // empty range.
    if (info.vertexCount < 1)
        return true;
    const uint8_t* in = static_cast<const uint8_t*>(info.sourceVertices);
    const uint8_t* end = in + static_cast<ptrdiff_t>(info.vertexCount) * info.sourceStride;
    // Touches up to 4096 bytes of matrices, which is 64 bones at 64 bytes each; 10 bones give 640
    // bytes in 20 steps. This is only a hint to the cache and does not limit how many bones are
    // used.
    int prefetchBones = info.boneCount * 64 < 4096 ? info.boneCount * 64 : 4096;
    for (int offset = 0; offset < prefetchBones; offset += 32)
        __builtin_prefetch(reinterpret_cast<const uint8_t*>(info.boneMatrices) + offset);

    static const SkinKernel kKernels[3][3] = {
        {SkinPosition1Bone, SkinPositionNormal1Bone, SkinPositionNormalTangent1Bone},
        {SkinPosition2Bones, SkinPositionNormal2Bones, SkinPositionNormalTangent2Bones},
        {SkinPosition4Bones, SkinPositionNormal4Bones, SkinPositionNormalTangent4Bones}};
    int row;
    switch (info.bonesPerVertex)
    {
    case 1:
        row = 0;
        break;
    case 2:
        row = 1;
        break;
    case 4:
        row = 2;
        break;
    default:
        // True here means handled, not skinned: the destination stays as it was.
        return true;
    }
    // Column of the table. Tangents imply normals here, since the other case has already returned.
    const int variant = info.skinTangents ? 2 : info.skinNormals ? 1 : 0;
    // The kernels know only the packed float streams; any other stride or offset takes the scalar path.
    static const int kStrides[3] = {12, 24, 40};
    if (info.sourceStride != kStrides[variant] || info.destinationStride != kStrides[variant] ||
        (info.skinNormals && info.normalOffset != 12) || (info.skinTangents && info.tangentOffset != 24))
    {
        SkinVerticesGeneric(info);
        return true;
    }
    // The range is an exact multiple of the stride, so the kernel recovers exactly vertexCount.
    kKernels[row][variant](info.boneMatrices, in, end, info.influences, info.destinationVertices);
    return true;
}

// Turns the run-time bone count into a template argument, so the per-vertex loop has no bone-count
// switch. Other counts write nothing.
void SkinVerticesGeneric(const SkinMeshInfo& info)
{
    if (info.vertexCount < 1)
        return;
    switch (info.bonesPerVertex)
    {
    case 1:
        SkinGenericBones<1>(info);
        break;
    case 2:
        SkinGenericBones<2>(info);
        break;
    case 4:
        SkinGenericBones<4>(info);
        break;
    default:
        break;
    }
}
