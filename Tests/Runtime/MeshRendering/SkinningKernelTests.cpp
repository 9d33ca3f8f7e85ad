/*
 * Compares the skinning kernels, the vectorised dispatcher and the scalar path with a plain
 * reference that blends bone matrices element by element. The fixture supplies bones, 10-float
 * source vertices and influence records for one, two and four bones; its blend gives the matrix
 * that the shared checker applies to each input vertex. Kernels are called directly on tightly
 * packed input, while the dispatcher and the scalar path receive a description of the full
 * interleaved layout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Tests/Runtime/MeshRendering/KernelReference.h"

namespace
{
const float kTolerance = 1e-4f;
const int kBoneCount = 5;
const int kVertexCount = 6;

struct Fixture
{
    // The kernels receive this array directly, so it is kept on a 16-byte boundary for vector
    // loads.
    alignas(16) Matrix4x4f bones[kBoneCount];
    std::vector<float> source; // 10 floats a vertex: position, normal, tangent
    std::vector<BoneInfluence> skin4;
    std::vector<BoneInfluence2> skin2;
    std::vector<int32_t> skin1;

    Fixture()
    {
        for (int b = 0; b < kBoneCount; ++b)
            bones[b] = TestMatrix(0.3f * b + 0.1f);
        for (int v = 0; v < kVertexCount; ++v)
        {
            // The i × v term makes vertices differ by more than a constant offset, so reading from
            // the wrong vertex or component changes the result.
            for (int i = 0; i < 9; ++i)
                source.push_back(0.25f * v - 0.5f * i + 0.125f * i * v);
            source.push_back(v % 2 ? 1.0f : -1.0f);
            // The weights add up to 1, and bones may repeat within a record: vertex 4 uses bones
            // 4, 0, 4, 0, so bone 4 counts 0.4 + 0.2 = 0.6 in total.
            BoneInfluence influence = {{0.4f, 0.3f, 0.2f, 0.1f}, {v % kBoneCount, (v + 1) % kBoneCount, 4, 0}};
            skin4.push_back(influence);
            // These weights add up to only 0.5, so a kernel that normalised them would miss the
            // reference.
            skin2.push_back({{0.25f, 0.25f}, {v % kBoneCount, (v + 2) % kBoneCount}});
            skin1.push_back((v * 3) % kBoneCount);
        }
    }

    // The blend of one vertex's record for bones per vertex 1, 2 or 4, written out element by element.
    Matrix4x4f Blend(int bonesPerVertex, int v) const
    {
        // One-bone records are bare indices without a weight, so the matrix is used whole.
        if (bonesPerVertex == 1)
            return bones[skin1[v]];
        Matrix4x4f m;
        m.SetZero();
        for (int k = 0; k < bonesPerVertex; ++k)
        {
            float w = bonesPerVertex == 2 ? skin2[v].weight[k] : skin4[v].weight[k];
            int index = bonesPerVertex == 2 ? skin2[v].boneIndex[k] : skin4[v].boneIndex[k];
            for (int e = 0; e < 16; ++e)
                m.m_Data[e] += w * bones[index].m_Data[e];
        }
        return m;
    }

    // The untyped pointer must match the bone count given to the kernel, since nothing in it tells
    // the record type. It points into the fixture's vectors and is valid only while they live
    // unchanged.
    const void* Influences(int bonesPerVertex) const
    {
        return bonesPerVertex == 1   ? static_cast<const void*>(skin1.data())
               : bonesPerVertex == 2 ? static_cast<const void*>(skin2.data())
                                     : static_cast<const void*>(skin4.data());
    }
};

// Packs the first `floats` floats of each 10-float source vertex (3 positions, 6 with normals, 10 all).
std::vector<float> Packed(const std::vector<float>& source, int floats)
{
    std::vector<float> out;
    for (int v = 0; v < kVertexCount; ++v)
        out.insert(out.end(), source.begin() + 10 * v, source.begin() + 10 * v + floats);
    return out;
}

// Both vectors are packed with the given number of floats per vertex. Directions go through the
// blended matrix without its translation and are not renormalised afterwards.
void ExpectSkinned(const Fixture& f, int bonesPerVertex, int floats, const std::vector<float>& in,
                   const std::vector<float>& out)
{
    for (int v = 0; v < kVertexCount; ++v)
    {
        Matrix4x4f m = f.Blend(bonesPerVertex, v);
        const float* s = &in[v * floats];
        const float* d = &out[v * floats];
        Vector3f p = m.MultiplyPoint3(Vector3f(s[0], s[1], s[2]));
        EXPECT_NEAR(d[0], p.x, kTolerance);
        EXPECT_NEAR(d[1], p.y, kTolerance);
        EXPECT_NEAR(d[2], p.z, kTolerance);
        // Three floats skip this loop, six check the normal at 3, and ten check the normal at 3
        // and the tangent at 6.
        for (int vector = 1; 3 * vector + 3 <= floats && vector <= 2; ++vector)
        {
            Vector3f n = m.MultiplyVector3(Vector3f(s[3 * vector], s[3 * vector + 1], s[3 * vector + 2]));
            EXPECT_NEAR(d[3 * vector], n.x, kTolerance);
            EXPECT_NEAR(d[3 * vector + 2], n.z, kTolerance);
        }
        if (floats == 10)
        {
            EXPECT_EQ(d[9], s[9]); // w passes unchanged
        }
    }
}

TEST(MeshRenderingSkinningKernels, NineKernelsMatchTheReference)
{
    Fixture f;
    const SkinKernel kernels[3][3] = {{SkinPosition1Bone, SkinPositionNormal1Bone, SkinPositionNormalTangent1Bone},
                                      {SkinPosition2Bones, SkinPositionNormal2Bones, SkinPositionNormalTangent2Bones},
                                      {SkinPosition4Bones, SkinPositionNormal4Bones, SkinPositionNormalTangent4Bones}};
    // Rows of the kernel table follow these bone counts and columns follow the float counts below;
    // the three arrays must keep the same order.
    const int bones[3] = {1, 2, 4};
    const int floats[3] = {3, 6, 10};
    for (int b = 0; b < 3; ++b)
        for (int variant = 0; variant < 3; ++variant)
        {
            std::vector<float> in = Packed(f.source, floats[variant]);
            // The spare floats hold a marker, and the first of them must survive, which shows that
            // the kernel stops after the last vertex.
            std::vector<float> out(in.size() + 4, 777.0f);
            // The kernel gets no vertex count; the end of the input determines how many vertices
            // it handles.
            kernels[b][variant](f.bones, in.data(), in.data() + in.size(), f.Influences(bones[b]), out.data());
            SCOPED_TRACE(testing::Message() << bones[b] << " bones, variant " << variant);
            ExpectSkinned(f, bones[b], floats[variant], in, out);
            EXPECT_EQ(out[in.size()], 777.0f);
        }
}

TEST(MeshRenderingSkinningKernels, WeightsAreUsedAsStored)
{
    // Two halves of weight 0.25 on the identity: half-length results.
    alignas(16) Matrix4x4f identity[1];
    identity[0].SetIdentity();
    BoneInfluence2 influence = {{0.25f, 0.25f}, {0, 0}};
    float in[3] = {2, 4, -6}, out[3];
    SkinPosition2Bones(identity, in, in + 3, &influence, out);
    // Each bone contributes 0.25 × 2 = 0.5 and the two add up to 1; normalised weights would
    // return the input 2.
    EXPECT_FLOAT_EQ(out[0], 1);
    EXPECT_FLOAT_EQ(out[1], 2);
    EXPECT_FLOAT_EQ(out[2], -3);
}

// The description holds raw pointers into the fixture and both vectors, so these must outlive it
// and must not be resized while it is in use.
SkinMeshInfo MakeInfo(Fixture& f, std::vector<float>& in, std::vector<float>& out, int bonesPerVertex)
{
    SkinMeshInfo info;
    info.bonesPerVertex = bonesPerVertex;
    info.influences = f.Influences(bonesPerVertex == 3 ? 4 : bonesPerVertex);
    info.boneCount = kBoneCount;
    info.sourceVertices = in.data();
    info.destinationVertices = out.data();
    // Ten floats of 4 bytes give the stride of 40; the normal starts after 3 floats and the
    // tangent after 6.
    info.sourceStride = info.destinationStride = 40;
    info.normalOffset = 12;
    info.tangentOffset = 24;
    info.skinNormals = info.skinTangents = true;
    info.vertexCount = kVertexCount;
    info.boneMatrices = f.bones;
    return info;
}

TEST(MeshRenderingSkinVertices, DispatcherAndScalarPathAgree)
{
    Fixture f;
    for (int bonesPerVertex : {1, 2, 4})
    {
        std::vector<float> in = f.source, vectorOut(in.size()), scalarOut(in.size());
        SkinMeshInfo info = MakeInfo(f, in, vectorOut, bonesPerVertex);
        EXPECT_TRUE(SkinVerticesVectorized(info));
        // Only the destination changes, so both paths work from identical input and neither sees
        // the other's output.
        info.destinationVertices = scalarOut.data();
        SkinVerticesGeneric(info);
        SCOPED_TRACE(bonesPerVertex);
        ExpectSkinned(f, bonesPerVertex, 10, in, vectorOut);
        ExpectSkinned(f, bonesPerVertex, 10, in, scalarOut);
    }
}

TEST(MeshRenderingSkinVertices, DeclinesTangentsWithoutNormalsAndIgnoresOtherBoneCounts)
{
    Fixture f;
    std::vector<float> in = f.source, out(in.size(), 5.0f);
    SkinMeshInfo info = MakeInfo(f, in, out, 3);
    // The result is true although nothing is written, so true means that no fallback is needed,
    // not that vertices were produced.
    EXPECT_TRUE(SkinVerticesVectorized(info));
    for (float value : out)
        EXPECT_EQ(value, 5.0f); // three bones a vertex writes nothing

    info = MakeInfo(f, in, out, 4);
    info.skinNormals = false;
    // Tangents are still requested here. False tells the caller to use the scalar path, which then
    // skins the position and passes the tangent through.
    EXPECT_FALSE(SkinVerticesVectorized(info));
    SkinVerticesGeneric(info);
    for (int v = 0; v < kVertexCount; ++v)
    {
        Vector3f p = f.Blend(4, v).MultiplyPoint3(Vector3f(in[10 * v], in[10 * v + 1], in[10 * v + 2]));
        EXPECT_NEAR(out[10 * v], p.x, kTolerance);
        EXPECT_EQ(out[10 * v + 3], 5.0f);           // the normal slot is not touched
        EXPECT_EQ(out[10 * v + 6], in[10 * v + 6]); // tangents are copied
        EXPECT_EQ(out[10 * v + 9], in[10 * v + 9]);
    }
}
} // namespace
