/*
 * Cooks descriptions into a byte stream, creates meshes from that stream and checks the result by
 * reading it back or by dropping a box on it. The fixture opens cooking after the base set-up and
 * closes it before the base tear-down, and CookQuad supplies the flat square that most of the mesh
 * tests start from. Other tests damage a good stream or pass bad descriptions and expect a
 * refusal. Height fields skip the cooking and are created straight from their samples.
 */
#include "KitTestWorld.h"

#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitHeightField.h"
#include "Platform/PhysicsKit/KitMeshes.h"

using namespace PhysicsKit;

class KitCooking : public KitTestWorld
{
  protected:
    void SetUp() override
    {
        KitTestWorld::SetUp();
        // Cooking reports to the same output as the SDK.
        ASSERT_TRUE(InitCooking(nullptr, &output));
    }
    void TearDown() override
    {
        CloseCooking();
        KitTestWorld::TearDown();
    }

    bool CookQuad(uint32_t flags, ByteStream& stream)
    {
        TriangleMeshDescription description;
        description.numVertices = 4;
        description.numTriangles = 2;
        description.points = quad;
        description.triangles = quadTriangles;
        // Three 16-bit indices make 6 bytes; the stride has to agree with the 16-bit flag set
        // below.
        description.triangleStrideBytes = 6;
        description.flags = kMesh16BitIndices | flags;
        return CookTriangleMesh(description, stream);
    }

    const float quad[12] = {-5, 0, -5, 5, 0, -5, 5, 0, 5, -5, 0, 5};
    // Wound to face up: 0, 2, 1 has its normal along +y, the side the box lands on.
    const uint16_t quadTriangles[6] = {0, 2, 1, 0, 3, 2};
};

TEST_F(KitCooking, ACookedTriangleMeshCollides)
{
    ByteStream stream;
    ASSERT_TRUE(CookQuad(0, stream));
    TriangleMesh* mesh = sdk->CreateTriangleMesh(stream);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetTriangleCount(), 2u);
    EXPECT_EQ(mesh->GetTriangle(1)[1], 3u);

    ActorDescription ground;
    ShapeDescription shape;
    shape.type = kShapeTriangleMesh;
    shape.triangleMesh = mesh;
    ground.shapes.push_back(shape);
    ASSERT_NE(scene->CreateActor(ground), nullptr);
    Actor* box = AddBox(Vector3f(0, 1, 0), true);
    Step(60);
    // The box's centre rests half a metre above the mesh at y = 0; without a collision it would be
    // far below by now.
    EXPECT_NEAR(box->GetGlobalPosition().y, 0.5f, 0.1f);
}

TEST_F(KitCooking, FlipNormalsReversesTheWinding)
{
    ByteStream stream;
    ASSERT_TRUE(CookQuad(kMeshFlipNormals, stream));
    TriangleMesh* mesh = sdk->CreateTriangleMesh(stream);
    ASSERT_NE(mesh, nullptr);
    // The first triangle was 0, 2, 1; swapping its last two indices turns the face downwards.
    EXPECT_EQ(std::vector<uint32_t>(mesh->GetTriangle(0), mesh->GetTriangle(0) + 3), (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(KitCooking, ConvexCookingKeepsTheHull)
{
    // A cube's corners plus its centre: the centre is not on the hull.
    const float points[27] = {-1, -1, -1, 1, -1, -1, 1, 1,  -1, -1, 1, -1, -1, -1,
                              1,  1,  -1, 1, 1,  1,  1, -1, 1,  1,  0, 0,  0};
    ConvexMeshDescription description;
    description.numVertices = 9;
    description.points = points;
    // Only points are given, so this flag makes the cooker work out the hull itself.
    description.flags = kConvexComputeHull;
    ByteStream stream;
    ASSERT_TRUE(CookConvexMesh(description, stream));
    ConvexMesh* mesh = sdk->CreateConvexMesh(stream);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 8u);
}

TEST_F(KitCooking, CorruptOrForeignStreamsMakeNoMesh)
{
    ByteStream good;
    ASSERT_TRUE(CookQuad(0, good));
    struct Corruption
    {
        const char* what;
        size_t offset;
        unsigned char value;
        size_t truncateTo;
    };
    // The offsets follow the stream's layout and must change with it: the vertices start at byte
    // 24 and take 4 x 3 x 4 = 48 bytes, so 24 + 48 is the first index, and 9 is past the 4
    // vertices. Cutting at 30 bytes ends inside the vertices.
    const Corruption cases[] = {
        {"magic", 0, 0x00, 0},
        {"vertex count", 16, 0xFF, 0},
        {"index count not a multiple of 3", 20, 5, 0},
        {"index past the vertices", 24 + 48, 9, 0},
        {"truncated", 0, 0, 30},
    };
    for (const Corruption& c : cases)
    {
        ByteStream stream;
        stream.bytes = good.bytes;
        // Zero means no cut, and one byte is overwritten instead. Each case works on a fresh copy,
        // so the damage doesn't add up.
        if (c.truncateTo)
            stream.bytes.resize(c.truncateTo);
        else
            stream.bytes[c.offset] = c.value;
        output.codes.clear();
        EXPECT_EQ(sdk->CreateTriangleMesh(stream), nullptr) << c.what;
        // Exactly one error: a silent refusal fails here, and so does one reported twice.
        EXPECT_EQ(output.codes.size(), 1u) << c.what;
    }
    ByteStream triangles;
    ASSERT_TRUE(CookQuad(0, triangles));
    // This stream is intact but holds the other kind of mesh, so the convex loader has to tell the
    // kinds apart.
    EXPECT_EQ(sdk->CreateConvexMesh(triangles), nullptr);
}

TEST_F(KitCooking, BadDescriptionsAreRefused)
{
    TriangleMeshDescription description;
    ByteStream stream;
    EXPECT_FALSE(CookTriangleMesh(description, stream));
    const uint16_t outside[3] = {0, 1, 7};
    description.numVertices = 4;
    description.numTriangles = 1;
    description.points = quad;
    description.triangles = outside;
    description.triangleStrideBytes = 6;
    description.flags = kMesh16BitIndices;
    EXPECT_FALSE(CookTriangleMesh(description, stream));
    // A refused description must leave nothing written, or a caller could go on to load part of a
    // mesh.
    EXPECT_TRUE(stream.bytes.empty());
}

TEST_F(KitCooking, HeightFieldsNeedAFullGrid)
{
    HeightFieldDescription description;
    description.rows = 2;
    description.columns = 2;
    // A grid of 2 x 2 needs four samples; this one is short by one.
    description.samples = {0, 0, 0};
    EXPECT_EQ(sdk->CreateHeightField(description), nullptr);
    description.samples = {0, 1, 2, 3};
    HeightField* field = sdk->CreateHeightField(description);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetMaxHeight(), 3);
    sdk->ReleaseHeightField(*field);
}
