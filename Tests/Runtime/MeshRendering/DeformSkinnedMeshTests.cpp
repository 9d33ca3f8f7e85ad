// Blend shapes applied before skinning: frame interpolation, clamping, which offsets a frame adds,
// and the deformation of a whole job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/DeformSkinnedMesh.h"
#include "Runtime/MeshRendering/MeshTypes.h"
#include "Runtime/MeshRendering/SkinningKernels.h"

namespace
{
const float kTolerance = 1e-5f;

// Two vertices of position, normal and tangent (stride 40); vertex 1 starts at (1, 2, 3), normal
// (0, 1, 0) and tangent (1, 0, 0, -1); vertex 0 stays at the origin.
struct Stream
{
    float v[2][10] = {{0, 0, 0, 0, 0, 1, 0, 1, 0, 1}, {1, 2, 3, 0, 1, 0, 1, 0, 0, -1}};
};

// A frame moving vertex 1 by (1, 0, 0), its normal by (0, 0, 2) and its tangent by (0, 4, 0).
MeshBlendShape AddFrame(BlendShapeData& data, float fullWeight, float scale, bool normals, bool tangents)
{
    BlendShapeVertex vertex;
    vertex.vertex = Vector3f(scale, 0, 0);
    vertex.normal = Vector3f(0, 0, 2 * scale);
    vertex.tangent = Vector3f(0, 4 * scale, 0);
    vertex.index = 1;
    MeshBlendShape shape;
    shape.firstVertex = uint32_t(data.vertices.size());
    shape.vertexCount = 1;
    shape.hasNormals = normals;
    shape.hasTangents = tangents;
    data.vertices.push_back(vertex);
    data.shapes.push_back(shape);
    data.fullWeights.push_back(fullWeight);
    return shape;
}

// One channel whose frames are at the given full weights; frame k moves vertex 1 by (k + 1) along x.
BlendShapeData Channel(const std::vector<float>& fullWeights, bool normals = true, bool tangents = true)
{
    BlendShapeData data;
    MeshBlendShapeChannel channel;
    channel.frameIndex = 0;
    channel.frameCount = int32_t(fullWeights.size());
    for (size_t k = 0; k < fullWeights.size(); ++k)
        AddFrame(data, fullWeights[k], float(k + 1), normals, tangents);
    data.channels.push_back(channel);
    return data;
}

SkinMeshInfo Info(const Stream& source, Stream& destination, const BlendShapeData* data, float* weights, int count)
{
    SkinMeshInfo info;
    info.sourceVertices = source.v;
    info.destinationVertices = destination.v;
    info.sourceStride = info.destinationStride = 40;
    info.normalOffset = 12;
    info.tangentOffset = 24;
    info.skinNormals = info.skinTangents = true;
    info.vertexCount = 2;
    info.blendShapes = data;
    info.blendShapeWeights = weights;
    info.blendShapeWeightCount = count;
    return info;
}

float MovedX(const BlendShapeData& data, float weight)
{
    const Stream source;
    Stream out;
    float weights[1] = {weight};
    ApplyBlendShapes(Info(source, out, &data, weights, 1), reinterpret_cast<uint8_t*>(out.v));
    return out.v[1][0] - 1.0f;
}
} // namespace

TEST(BlendShapes, FrameInterpolationAndClamping)
{
    struct Case
    {
        std::vector<float> fullWeights;
        float weight, expectedX;
    };
    // Frame k adds k + 1 along x when fully applied.
    const Case cases[] = {
        {{100}, 50, 0.5f},            // half of a single frame
        {{100}, 150, 1.0f},           // clamped, not one and a half times
        {{100}, 0.0001f, 0.0f},       // at the threshold: nothing
        {{100}, -20, 0.0f},           // negative: nothing
        {{50, 100}, 25, 0.5f},        // half of frame 0 only
        {{50, 100}, 50, 1.0f},        // frame 0 exactly
        {{50, 100}, 75, 0.5f + 1.0f}, // half of each
        {{50, 100}, 100, 2.0f},       // frame 1 fully
        {{50, 100}, 400, 2.0f},       // past the last frame: the last frame, never a next channel's
        {{10, 20, 40}, 30, 1.0f + 1.5f},
        {{0}, 5, 1.0f}, // a frame at full weight 0 applies completely
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << " over " << c.fullWeights.size() << " frames");
        EXPECT_NEAR(c.expectedX, MovedX(Channel(c.fullWeights), c.weight), kTolerance);
    }
    // Just above the threshold applies (against a tiny full weight, so the effect is visible).
    EXPECT_GT(MovedX(Channel({0.0002f}), 0.00011f), 0.5f);
}

TEST(BlendShapes, AFrameAddsOnlyTheOffsetsBothItAndTheStreamHave)
{
    struct Case
    {
        bool frameNormals, frameTangents, streamNormals;
        float normalZ, tangentY;
    };
    const Case cases[] = {
        {true, true, true, 2, 4},
        {true, false, true, 2, 0},
        {false, true, true, 0, 0}, // tangents without normals: positions only
        {true, true, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frameNormals << c.frameTangents << c.streamNormals);
        const BlendShapeData data = Channel({100}, c.frameNormals, c.frameTangents);
        const Stream source;
        Stream out;
        float weight = 100;
        SkinMeshInfo info = Info(source, out, &data, &weight, 1);
        info.skinNormals = c.streamNormals;
        ApplyBlendShapes(info, reinterpret_cast<uint8_t*>(out.v));
        EXPECT_FLOAT_EQ(2.0f, out.v[1][0]);
        EXPECT_FLOAT_EQ(c.normalZ, out.v[1][5]);
        EXPECT_FLOAT_EQ(c.tangentY, out.v[1][7]);
        EXPECT_FLOAT_EQ(-1.0f, out.v[1][9]) << "tangent w untouched";
        EXPECT_FLOAT_EQ(0.0f, out.v[0][0]) << "vertex 0 has no offsets";
    }
}

TEST(DeformSkinnedMesh, CopiesBlendsAndSkins)
{
    const BlendShapeData data = Channel({100});
    const Stream source;
    alignas(16) Matrix4x4f bones[1];
    bones[0].SetTranslate(Vector3f(10, 0, 0));
    const int32_t influences[2] = {0, 0};

    // Neither weights nor bones: a plain copy.
    Stream out;
    std::fill(&out.v[0][0], &out.v[0][0] + 20, 7.0f);
    DeformSkinnedMesh(Info(source, out, &data, nullptr, 0));
    EXPECT_EQ(0, std::memcmp(source.v, out.v, sizeof(out.v)));

    // Weights without bones: the blended vertices, unskinned.
    float weight = 100;
    DeformSkinnedMesh(Info(source, out, &data, &weight, 1));
    EXPECT_FLOAT_EQ(2.0f, out.v[1][0]);

    // Bind poses without influences (a blend-shape mesh with bones): blended, not run through
    // skinning kernels that have no influences to read.
    SkinMeshInfo noSkin = Info(source, out, &data, &weight, 1);
    noSkin.boneCount = 1;
    noSkin.boneMatrices = bones;
    DeformSkinnedMesh(noSkin);
    EXPECT_FLOAT_EQ(2.0f, out.v[1][0]);

    // Both: blended first, then moved by the bone; the source is never written.
    SkinMeshInfo both = noSkin;
    both.bonesPerVertex = 1;
    both.influences = influences;
    DeformSkinnedMesh(both);
    EXPECT_FLOAT_EQ(12.0f, out.v[1][0]);
    EXPECT_FLOAT_EQ(10.0f, out.v[0][0]);
    EXPECT_FLOAT_EQ(1.0f, source.v[1][0]);

    // Bones only.
    SkinMeshInfo bonesOnly = both;
    bonesOnly.blendShapeWeightCount = 0;
    DeformSkinnedMesh(bonesOnly);
    EXPECT_FLOAT_EQ(11.0f, out.v[1][0]);
}
