/*
 * Sends meshes through the object serializer and compares what comes back, for raw data, for the
 * three compression levels and for damaged input. Intact meshes go through RoundTrip. Damage is
 * done either to the mesh before it is written, or to the written bytes between
 * WriteObjectToVector and ReadObjectFromVector, where the field to change is found by searching
 * for its known value. A LogCapture has to exist before the transfer whose messages it checks. For
 * refused input the tests look at both the message and the state the mesh is left in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/MeshRendering/CompressedMesh.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/MeshRendering/MeshTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const uint32_t kAllChannels = kVertexChannelMaskAll;

class MeshRenderingMeshTransfer : public MeshTest
{
  protected:
    // A mesh with every kind of data: n vertices of every channel, two submeshes, a skin, bind poses,
    // hashes and one blend-shape channel.
    Mesh* MakeFullMesh(uint32_t n)
    {
        Mesh* mesh = MakeMesh();
        mesh->SetName("Full");
        std::vector<BoneInfluence>& skin = mesh->GetSkinInfluences();
        // Bone indices stay within 0..2 because the mesh gets three bind poses; a skin naming a
        // bone past them is dropped on reading. The weights add up to 1.
        for (uint32_t v = 0; v < n; ++v)
            skin.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {int32_t(v % 3), int32_t((v + 1) % 3), 2, 0}});
        FillTestVertices(*mesh, n, kAllChannels);
        mesh->GetBindposes().resize(3);
        mesh->GetBindposes()[2].SetTranslate(Vector3f(1, 2, 3));
        std::vector<uint8_t>& indices = mesh->GetIndexBuffer();
        // Needs n of at least 3, since n - 3 below is unsigned and would wrap. With n = 20 this
        // writes 54 indices, 108 bytes, each index below n and stored low byte first.
        for (uint32_t i = 0; i < 3 * (n - 2); ++i)
        {
            uint16_t index = static_cast<uint16_t>((i * 7) % n);
            indices.push_back(index & 0xFF);
            indices.push_back(index >> 8);
        }
        mesh->GetSubMeshes()[0].indexCount = 3;
        SubMesh second;
        // Starts right after the first submesh's three 16-bit indices. With n = 20 it takes the
        // other 51 indices, 102 bytes, and ends exactly at the end of the buffer.
        second.firstByte = 6;
        second.indexCount = 3 * (n - 3);
        second.topology = kTopologyTriangles;
        second.localAABB = AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
        mesh->GetSubMeshes().push_back(second);
        BlendShapeData& shapes = mesh->GetBlendShapeData();
        BlendShapeVertex offset;
        offset.vertex = Vector3f(0.5f, 0, 0);
        // The last valid vertex, so an off-by-one in the range check on reading would drop the
        // shapes.
        offset.index = n - 1;
        shapes.vertices.push_back(offset);
        // One shape covering the single blend-shape vertex. The channel's one frame and the one
        // full weight below match it; these counts have to agree or the blend shapes are refused
        // on reading.
        shapes.shapes.push_back({0, 1, true, false});
        MeshBlendShapeChannel channel;
        channel.name.Assign("Smile", kMemGeometry);
        channel.nameHash = 0xBEEF;
        channel.frameIndex = 0;
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
        shapes.fullWeights.push_back(100.0f);
        mesh->SetLocalAABB(AABB(Vector3f(0, 1, 0), Vector3f(5, 5, 5)));
        return mesh;
    }

    // Compares what has to survive exactly at any compression level, so vertices and skin are left
    // to the callers. It expects a mesh from MakeFullMesh, whose names and counts are written in
    // here. A failed ASSERT leaves just this helper; the calling test goes on.
    static void ExpectSameStructure(const Mesh& a, const Mesh& b)
    {
        ASSERT_EQ(a.GetSubMeshCount(), b.GetSubMeshCount());
        for (int i = 0; i < a.GetSubMeshCount(); ++i)
            EXPECT_EQ(std::memcmp(&a.GetSubMesh(i), &b.GetSubMesh(i), sizeof(SubMesh)), 0) << i;
        ASSERT_EQ(a.GetBindposes().size(), b.GetBindposes().size());
        for (size_t i = 0; i < a.GetBindposes().size(); ++i)
            EXPECT_EQ(std::memcmp(&a.GetBindposes()[i], &b.GetBindposes()[i], sizeof(Matrix4x4f)), 0);
        EXPECT_EQ(a.GetIndexBuffer(), b.GetIndexBuffer());
        const BlendShapeData& sa = a.GetBlendShapeData();
        const BlendShapeData& sb = b.GetBlendShapeData();
        ASSERT_EQ(sb.channels.size(), 1u);
        EXPECT_STREQ(sb.channels[0].name.c_str(), "Smile");
        EXPECT_EQ(sb.channels[0].nameHash, 0xBEEFu);
        ASSERT_EQ(sb.vertices.size(), 1u);
        EXPECT_EQ(sb.vertices[0].vertex, sa.vertices[0].vertex);
        EXPECT_EQ(sb.vertices[0].index, sa.vertices[0].index);
        EXPECT_TRUE(sb.shapes[0].hasNormals);
        EXPECT_EQ(sb.fullWeights, sa.fullWeights);
        EXPECT_EQ(a.GetLocalAABB().m_Center, b.GetLocalAABB().m_Center);
        EXPECT_EQ(a.GetLocalAABB().m_Extent, b.GetLocalAABB().m_Extent);
        EXPECT_STREQ(b.GetName(), "Full");
    }
};

TEST_F(MeshRenderingMeshTransfer, RawMeshesRoundTripExactly)
{
    Mesh* mesh = MakeFullMesh(20);
    Mesh* copy = RoundTrip(*mesh);
    ExpectSameStructure(*mesh, *copy);
    const VertexData& a = mesh->GetVertexData();
    const VertexData& b = copy->GetVertexData();
    ASSERT_EQ(a.GetDataSize(), b.GetDataSize());
    EXPECT_EQ(std::memcmp(a.GetDataPtr(), b.GetDataPtr(), a.GetDataSize()), 0);
    // Equal bytes mean little if they are laid out differently, so the channel table has to match
    // as well.
    EXPECT_EQ(std::memcmp(a.GetChannels(), b.GetChannels(), sizeof(ChannelInfo) * kMaxVertexChannels), 0);
    ASSERT_EQ(copy->GetSkinInfluences().size(), 20u);
    // An influence is 32 bytes: four float weights and four 32-bit bone indices.
    EXPECT_EQ(std::memcmp(copy->GetSkinInfluences().data(), mesh->GetSkinInfluences().data(), 20 * 32), 0);
}

TEST_F(MeshRenderingMeshTransfer, TypeTreeShowsTheFieldsInOrder)
{
    Mesh* mesh = MakeMesh();
    TypeTree tree;
    GenerateTypeTree(*mesh, tree);
    EXPECT_STREQ(tree.m_Type.c_str(), "Mesh");
    EXPECT_EQ(tree.m_Version, 8);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name.c_str());
    // The order is part of the check, not just the set of names. Adding, moving or renaming a
    // transferred field means changing this list too.
    const std::vector<std::string> expected = {
        "m_Name",           "m_SubMeshes",        "m_Shapes",          "m_BindPose",
        "m_BoneNameHashes", "m_RootBoneNameHash", "m_MeshCompression", "m_StreamCompression",
        "m_IsReadable",     "m_KeepVertices",     "m_KeepIndices",     "m_IndexBuffer",
        "m_Skin",           "m_VertexData",       "m_CompressedMesh",  "m_LocalAABB",
        "m_MeshUsageFlags"};
    EXPECT_EQ(names, expected);
    // Alignment follows the flags, the index bytes and the vertex data.
    for (const TypeTree& child : tree.m_Children)
    {
        const std::string name = child.m_Name.c_str();
        const bool aligned = name == "m_KeepIndices" || name == "m_IndexBuffer" || name == "m_VertexData";
        // Checked in both directions, so a field that gains the align flag without being listed
        // fails as well.
        EXPECT_EQ((child.m_MetaFlag & kAlignBytesFlag) != 0, aligned) << name;
    }
}

TEST_F(MeshRenderingMeshTransfer, CompressedLevelsRoundTripWithinTheirStep)
{
    // Both tables are indexed by compression level; entry 0 stands for no compression and is not
    // used by the loop.
    const int kPositionBits[4] = {0, 20, 16, 10};
    const int kNormalBits[4] = {0, 8, 8, 6};
    const uint32_t n = 40;
    for (int level = 1; level <= 3; ++level)
    {
        SCOPED_TRACE(level);
        Mesh* mesh = MakeFullMesh(n);
        mesh->SetMeshCompression(level);
        Mesh* copy = RoundTrip(*mesh);
        ExpectSameStructure(*mesh, *copy);
        ASSERT_EQ(copy->GetVertexCount(), n);
        EXPECT_EQ(copy->GetAvailableChannels(), kAllChannels);

        const VertexData& a = mesh->GetVertexData();
        const VertexData& b = copy->GetVertexData();
        // Positions span -5..5 on every axis: one step is 10 / (2^bits - 1).
        const float positionStep = 10.0f / float(std::ldexp(1.0, kPositionBits[level]) - 1) * 1.01f;
        // Normal components span -1..1, so 8 bits give steps of 2 / 255, about 0.0078, and the 6
        // bits of level 3 give 2 / 63, about 0.032. The factor 1.01 leaves room for float
        // rounding.
        const float normalStep = 2.0f / float(std::ldexp(1.0, kNormalBits[level]) - 1) * 1.01f;
        for (uint32_t v = 0; v < n; ++v)
        {
            Vector3f pa = a.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v];
            Vector3f pb = b.MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v];
            EXPECT_NEAR(pb.x, pa.x, positionStep);
            EXPECT_NEAR(pb.z, pa.z, positionStep);
            for (int channel : {kVertexChannelNormal, kVertexChannelTangent})
            {
                const float* ea = &a.MakeStrideIterator<float>(channel)[v];
                const float* eb = &b.MakeStrideIterator<float>(channel)[v];
                // Within a step, plus the renormalisation of (x, y) when they leave no room for z.
                EXPECT_NEAR(eb[0], ea[0], 2 * normalStep);
                EXPECT_NEAR(eb[1], ea[1], 2 * normalStep);
                // z is rebuilt from x and y; only its sign is stored.
                if (std::fabs(ea[2]) > 0.3f)
                {
                    // Left out for small z, where rounding of x and y can use up the whole length
                    // and leave z at 0. At |z| = 0.3 the squares of x and y add up to 0.91, which
                    // still leaves room for z.
                    EXPECT_EQ(eb[2] > 0, ea[2] > 0) << v << " " << ea[2] << " " << eb[2];
                }
                // Holds much more tightly than the single components do, because z is computed
                // from the x and y that were read.
                EXPECT_NEAR(eb[0] * eb[0] + eb[1] * eb[1] + eb[2] * eb[2], 1.0f, 1e-4f);
            }
            // The tangent's w is -1 or 1 and comes back exactly, unlike its x and y.
            EXPECT_EQ((&b.MakeStrideIterator<float>(kVertexChannelTangent)[v])[3],
                      (&a.MakeStrideIterator<float>(kVertexChannelTangent)[v])[3]);
            for (int channel : {kVertexChannelTexCoord0, kVertexChannelTexCoord1})
                for (int i = 0; i < 2; ++i)
                    EXPECT_NEAR((&b.MakeStrideIterator<float>(channel)[v])[i],
                                (&a.MakeStrideIterator<float>(channel)[v])[i], 1.0f / 255);
            // Colours are not quantised at any of the three levels.
            EXPECT_EQ(b.MakeStrideIterator<uint32_t>(kVertexChannelColor)[v],
                      a.MakeStrideIterator<uint32_t>(kVertexChannelColor)[v]);
            const BoneInfluence& influence = copy->GetSkinInfluences()[v];
            // Weights are stored in 31sts: 0.4 * 31 = 12.4 becomes 12, then 9 and 6 follow, and
            // the last weight is the rest, 31 - 27 = 4.
            EXPECT_FLOAT_EQ(influence.weight[0], 12.0f / 31);
            EXPECT_FLOAT_EQ(influence.weight[3], 4.0f / 31);
            EXPECT_EQ(influence.boneIndex[1], int32_t((v + 1) % 3));
        }
    }
}

TEST_F(MeshRenderingMeshTransfer, HalfChannelsAreCompressedByTheirValues)
{
    Mesh* mesh = MakeMesh();
    const uint32_t mask = kVertexChannelMaskVertex | kVertexChannelMaskNormal | kVertexChannelMaskTexCoord0;
    // Resizes the vertex data directly to ask for half-float channels. The iterators are made
    // afterwards because they depend on the new layout.
    mesh->GetVertexData().Resize(2, mask, kVertexStreamsSingle, kVertexChannelsHalf);
    StrideIterator<uint16_t> normals = mesh->GetVertexData().MakeStrideIterator<uint16_t>(kVertexChannelNormal);
    StrideIterator<uint16_t> uv = mesh->GetVertexData().MakeStrideIterator<uint16_t>(kVertexChannelTexCoord0);
    const uint16_t halves[2][4] = {{0x3C00, 0, 0, 0}, {0, 0xBC00, 0, 0}}; // (1, 0, 0) and (0, -1, 0)
    for (int v = 0; v < 2; ++v)
    {
        // Copies four halves, 8 bytes, for each normal; the fourth is zero here. The position
        // below is written as full floats even in this layout.
        std::memcpy(&normals[v], halves[v], 8);
        (&uv[v])[0] = v ? 0x3C00 : 0; // u = 0 or 1
        (&uv[v])[1] = 0x3800;         // v = 0.5
        mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[v] = Vector3f(float(v), 0, 0);
    }
    mesh->SetMeshCompression(1);
    Mesh* copy = RoundTrip(*mesh);
    ASSERT_EQ(copy->GetVertexCount(), 2u);
    // Read as floats although the source holds halves: decompression builds full float channels.
    // The tolerance of 0.01 is just above the 8-bit step of 2 / 255.
    const float* n1 = &copy->GetVertexData().MakeStrideIterator<float>(kVertexChannelNormal)[1];
    EXPECT_NEAR(n1[1], -1.0f, 1e-2f);
    const float* uv1 = &copy->GetVertexData().MakeStrideIterator<float>(kVertexChannelTexCoord0)[1];
    EXPECT_NEAR(uv1[0], 1.0f, 1e-4f);
    EXPECT_NEAR(uv1[1], 0.5f, 1e-4f);
}

TEST_F(MeshRenderingMeshTransfer, InMemoryCopiesTravelRaw)
{
    Mesh* mesh = MakeFullMesh(8);
    mesh->SetMeshCompression(3);
    // With this flag the compression level is ignored. Level 3 would round positions to 10 bits,
    // and the byte comparison would then fail.
    Mesh* copy = RoundTrip(*mesh, kIgnoreGameObjectLink);
    EXPECT_EQ(std::memcmp(mesh->GetVertexData().GetDataPtr(), copy->GetVertexData().GetDataPtr(),
                          mesh->GetVertexData().GetDataSize()),
              0);
}

// The part of a weight lost in rounding down goes to a later one, so each row adds up to 31. In
// the last case 0.7 * 31 = 21.7 becomes 21, and 0.3 * 31 = 9.3 becomes 10 instead of 9.
TEST_F(MeshRenderingMeshTransfer, WeightsKeepTheirRemainder)
{
    struct Case
    {
        BoneInfluence in;
        float expected[4];
    } cases[] = {
        {{{0.5f, 0.5f, 0, 0}, {1, 2, 0, 0}}, {15.0f / 31, 16.0f / 31, 0, 0}},
        {{{0.4f, 0.3f, 0.2f, 0.1f}, {1, 2, 3, 4}}, {12.0f / 31, 9.0f / 31, 6.0f / 31, 4.0f / 31}},
        {{{1, 0, 0, 0}, {5, 0, 0, 0}}, {1, 0, 0, 0}},
        {{{0.7f, 0, 0.3f, 0}, {1, 0, 2, 0}}, {21.0f / 31, 0, 10.0f / 31, 0}},
    };
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 4, kVertexChannelMaskVertex);
    for (const Case& c : cases)
        mesh->GetSkinInfluences().push_back(c.in);
    mesh->SetMeshCompression(1);
    Mesh* copy = RoundTrip(*mesh);
    ASSERT_EQ(copy->GetSkinInfluences().size(), 4u);
    for (size_t v = 0; v < 4; ++v)
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_FLOAT_EQ(copy->GetSkinInfluences()[v].weight[k], cases[v].expected[k]) << v << "/" << k;
            // A slot without weight has no influence, so its bone index is not required to
            // survive.
            if (cases[v].expected[k] != 0)
            {
                EXPECT_EQ(copy->GetSkinInfluences()[v].boneIndex[k], cases[v].in.boneIndex[k]);
            }
        }
}

TEST_F(MeshRenderingMeshTransfer, SecondCoordinatesAloneAreDroppedWithAnError)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 3, kVertexChannelMaskVertex | kVertexChannelMaskTexCoord1);
    mesh->SetMeshCompression(2);
    LogCapture log;
    Mesh* copy = RoundTrip(*mesh);
    // Exactly one message for the write and the read together.
    EXPECT_EQ(log.CountContaining("only have a UV1 channel but no UV0 channel"), 1u);
    EXPECT_EQ(copy->GetAvailableChannels(), uint32_t(kVertexChannelMaskVertex));
}

TEST_F(MeshRenderingMeshTransfer, DecompressionStaysInsideTheMesh)
{
    // Normals that leave no room for z, and more normal, colour and weight items than vertices.
    CompressedMesh compressed;
    const float positions[6] = {0, 0, 0, 1, 1, 1};
    // Two vertices of three floats, 12 bytes apart. This count decides the size of the mesh; the
    // longer arrays below have to be cut to it.
    compressed.m_Vertices.PackFloats(positions, 3, 12, 2, 16, false);
    // The first pair is too long for a unit vector: 0.64 + 0.64 = 1.28, which would need the root
    // of -0.28 for z. The expected result is z = 0 with x and y scaled back to length 1.
    const float normals[10] = {0.8f, 0.8f, -0.6f, 0.6f, 0, 0, 0, 0, 0, 0};
    compressed.m_Normals.PackFloats(normals, 2, 8, 5, 8, false);
    const uint32_t signs[5] = {1, 0, 1, 1, 1};
    compressed.m_NormalSigns.PackInts(signs, 5);
    const uint32_t colors[5] = {1, 2, 3, 4, 5};
    compressed.m_Colors.PackInts(colors, 5);
    // 31 is the full weight, so each entry completes a vertex by itself. The four entries describe
    // four vertices, two more than the mesh has.
    const uint32_t weights[4] = {31, 31, 31, 31};
    compressed.m_Weights.PackInts(weights, 4);
    // The colour array doubles as bone indices, which is why vertex 1 ends up with bone 2.
    compressed.m_BoneIndices.PackInts(colors, 5);

    Mesh* mesh = MakeMesh();
    DecompressMesh(compressed, *mesh);
    ASSERT_EQ(mesh->GetVertexCount(), 2u);
    const float* n0 = &mesh->GetVertexData().MakeStrideIterator<float>(kVertexChannelNormal)[0];
    EXPECT_NEAR(n0[0] * n0[0] + n0[1] * n0[1], 1.0f, 1e-5f); // (x, y) renormalised
    EXPECT_EQ(n0[2], 0.0f);
    EXPECT_EQ(mesh->GetVertexData().MakeStrideIterator<uint32_t>(kVertexChannelColor)[1], 2u);
    ASSERT_EQ(mesh->GetSkinInfluences().size(), 2u);
    EXPECT_EQ(mesh->GetSkinInfluences()[1].boneIndex[0], 2);
}

TEST_F(MeshRenderingMeshTransfer, BadSkinsAndBlendShapesFromFilesAreDropped)
{
    // Each case spoils one value of an otherwise valid mesh before it is written. The limits are
    // close: bone 3 is one past the three bind poses, and a vertexCount or frameCount of 2 is one
    // more than exists. The lambdas capture nothing, so they convert to plain function pointers.
    struct Case
    {
        const char* name;
        void (*spoil)(Mesh&);
        const char* message;
    } cases[] = {
        {"negative bone", [](Mesh& m) { m.GetSkinInfluences()[3].boneIndex[2] = -4; }, "invalid bone weights"},
        {"bone past the bind poses", [](Mesh& m) { m.GetSkinInfluences()[0].boneIndex[0] = 3; },
         "invalid bone weights"},
        {"shape vertex index", [](Mesh& m) { m.GetBlendShapeData().vertices[0].index = 99; }, "invalid blend shapes"},
        {"shape range", [](Mesh& m) { m.GetBlendShapeData().shapes[0].vertexCount = 2; }, "invalid blend shapes"},
        {"negative frame", [](Mesh& m) { m.GetBlendShapeData().channels[0].frameIndex = -1; }, "invalid blend shapes"},
        {"frames past the shapes", [](Mesh& m) { m.GetBlendShapeData().channels[0].frameCount = 2; },
         "invalid blend shapes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = MakeFullMesh(6);
        c.spoil(*mesh);
        // A new capture for each case, so that the count of 1 does not include messages from
        // earlier cases.
        LogCapture log;
        Mesh* copy = RoundTrip(*mesh);
        EXPECT_EQ(log.CountContaining(c.message), 1u) << log.All();
        // Just the spoiled part is dropped: a bad skin leaves the blend shapes in place and the
        // other way round, and the vertices stay in both cases.
        const bool skin = std::string(c.message) == "invalid bone weights";
        EXPECT_EQ(copy->GetSkinInfluences().empty(), skin);
        EXPECT_EQ(copy->GetBlendShapeData().channels.empty(), !skin);
        EXPECT_EQ(copy->GetVertexCount(), 6u);
    }
}

TEST_F(MeshRenderingMeshTransfer, VertexDataLongerThanTheObjectIsRefused)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 4, kVertexChannelMaskVertex);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*mesh, bytes);
    // The data size sits right before the 48 vertex bytes, which are followed by the compressed mesh,
    // bounds and flags.
    const uint32_t stored = 48;
    // Keeps the last match, since the same four bytes may also occur earlier. 0 doubles as not
    // found, which the ASSERT below catches.
    size_t at = 0;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], &stored, 4) == 0)
            at = i;
    ASSERT_NE(at, 0u);
    const uint32_t huge = 0x7FFFFFF0u;
    std::memcpy(&bytes[at], &huge, 4);
    Mesh* copy = MakeMesh();
    LogCapture log;
    ReadObjectFromVector(*copy, bytes);
    EXPECT_TRUE(log.Contains("Vertex data claims")) << log.All();
    EXPECT_EQ(copy->GetVertexCount(), 0u);
    EXPECT_EQ(copy->GetVertexData().GetDataSize(), 0u);

    // A vertex count far beyond the bytes stored.
    bytes.clear();
    // The same mesh is written again to undo the first damage, so the offset found above still
    // points at the data size.
    WriteObjectToVector(*mesh, bytes);
    const uint32_t count = 4;
    // Searches backwards from the data size for the nearest earlier 4, skipping the four bytes
    // directly before it. Stopping at 4 keeps the unsigned index from wrapping below zero.
    for (size_t i = at; i >= 4; --i)
        if (std::memcmp(&bytes[i], &count, 4) == 0 && i + 4 < at)
        {
            std::memcpy(&bytes[i], &huge, 4);
            break;
        }
    // Without this the messages of the first read would still be in the capture.
    log.Clear();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_TRUE(log.Contains("more than the object holds")) << log.All();
    EXPECT_EQ(copy->GetVertexCount(), 0u);
}

// Vertices with no channel take no stored bytes, so a damaged count passes the size check; the first
// channel added later would then be laid out for all of them.
TEST_F(MeshRenderingMeshTransfer, AVertexCountWithoutChannelsIsRefused)
{
    Mesh* mesh = MakeMesh();
    // A mask of 0 gives vertices without channels, so the count is stored but no vertex bytes are.
    mesh->ResizeVertices(4, 0);
    ASSERT_EQ(mesh->GetVertexCount(), 4u);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*mesh, bytes);
    // At 12 bytes for each vertex this count needs 12889430088 bytes, which cut to 32 bits would
    // look like 4528200.
    const uint32_t count = 4, huge = 1074119174u;
    size_t at = 0;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], &count, 4) == 0)
            at = i;
    ASSERT_NE(at, 0u);
    std::memcpy(&bytes[at], &huge, 4);
    Mesh* copy = MakeMesh();
    LogCapture log;
    ReadObjectFromVector(*copy, bytes);
    EXPECT_TRUE(log.Contains("has no channels")) << log.All();
    EXPECT_EQ(copy->GetVertexCount(), 0u);
    // Adds the first channel after the refused read. With the count at 0 there are no vertices to
    // lay it out for.
    copy->RecalculateNormals();
}

// A stored channel of no dimension is no channel: nothing may later write through its null pointer.
TEST_F(MeshRenderingMeshTransfer, AChannelOfNoDimensionIsLeftOutOfTheLayout)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 3, kVertexChannelMaskVertex | kVertexChannelMaskNormal);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*mesh, bytes);
    // The normal's channel entry: stream 0, offset 12, float, three components.
    const uint8_t normalChannel[4] = {0, 12, kChannelFormatFloat, 3};
    // The position entry cannot match, as its offset is 0 and not 12.
    auto found = std::search(bytes.begin(), bytes.end(), normalChannel, normalChannel + 4);
    ASSERT_NE(found, bytes.end());
    // Clears the component count and leaves stream, offset and format as they were, so the entry
    // still looks used apart from its dimension.
    found[3] = 0;
    Mesh* copy = MakeMesh();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_FALSE(copy->GetVertexData().HasChannel(kVertexChannelNormal));
    // Needs a normal channel to write to, so it has to add one with a proper size instead of
    // reusing the damaged entry.
    copy->RecalculateNormals();
    ASSERT_TRUE(copy->GetVertexData().HasChannel(kVertexChannelNormal)) << "added again, with a size";
    EXPECT_NE(copy->GetVertexData().GetChannelPointer(kVertexChannelNormal), nullptr);
}

// A layout whose size does not fit 32 bits is refused and leaves the vertices as they were.
TEST_F(MeshRenderingMeshTransfer, ALayoutTooLargeForItsSizeLeavesTheMeshAlone)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 4, kVertexChannelMaskVertex);
    // A copy, not a reference, so the last check compares with the value from before the refused
    // resize.
    const Vector3f first = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[0];
    LogCapture log;
    // Position and normal take 24 bytes, so the layout needs 25778860176 bytes. Computed in 32
    // bits this would wrap to 9056400, a size that could well be allocated, and later writes would
    // run past it. A refused resize returns 0.
    EXPECT_EQ(mesh->ResizeVertices(1074119174u, kVertexChannelMaskVertex | kVertexChannelMaskNormal), 0u);
    EXPECT_TRUE(log.Contains("would need")) << log.All();
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelNormal));
    EXPECT_EQ(mesh->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[0], first);
}
} // namespace
