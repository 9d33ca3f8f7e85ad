/*
 * Checks sprite meshes, outlines, texture coordinates, creation and user notification against
 * hand-computed numbers, and ends with two plain tests of vertex channel masks and Polygon2D. The
 * sprite tests swap the shape generator service for a fake, so a sprite's request travels through
 * the service hook into FakeGenerator::Generate, which records it and hands back a fixed answer.
 * Tests can then look at both ends: what the generator was asked, and what the sprite made of the
 * answer. The call counter tells quad sprites, which do not ask, from tight ones. A test that
 * wants another answer must change it before the call.
 */
#include "Runtime/TexturesText/Sprites/Sprite.h"

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/TexturesText/Sprites/Polygon2D.h"
#include "Runtime/TexturesText/Sprites/SpriteCreation.h"
#include "Runtime/TexturesText/Sprites/SpriteShapeRequest.h"
#include "Runtime/TexturesText/Sprites/TraceSpriteOutline.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Stands in for the sprite mesh generator: records the request and answers a fixed shape.
struct FakeGenerator
{
    // The service hook is a plain function without a context argument, so Generate finds its
    // instance through this pointer. It is dereferenced unchecked and must be set before a sprite
    // asks for a shape.
    static FakeGenerator* current;
    SpriteShapeRequest request;
    std::vector<ColorRGBA32> pixels;
    SpriteShapeResult answer;
    int calls = 0;

    static void Generate(const SpriteShapeRequest& request, SpriteShapeResult& result)
    {
        FakeGenerator& self = *current;
        ++self.calls;
        self.request = request;
        // The request copied above holds just a pointer into the caller's pixels, so the texels
        // themselves are copied here for tests to read after the call. The size assumes tightly
        // packed rows: width * height entries.
        self.pixels.assign(request.pixels, request.pixels + size_t(request.width) * size_t(request.height));
        result = self.answer;
        // Honours a request for outlines alone: the mesh goes, while paths and bounds are still
        // returned.
        if (!request.wantMesh)
        {
            result.vertices.clear();
            result.indices.clear();
        }
    }
};
FakeGenerator* FakeGenerator::current = nullptr;

SpriteRect Rect(float x, float y, float w, float h)
{
    SpriteRect r;
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    return r;
}

// Fixture that puts the fake generator behind the texture services for each sprite test. The
// generator is a member, so its call count and recorded request start fresh in every test.
class SpriteTest : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        FakeGenerator::current = &m_Generator;
        // The services are fetched, changed in one entry and written back, so the other hooks stay
        // as they were.
        TexturesTextServices services = GetTexturesTextServices();
        services.generateSpriteShape = &FakeGenerator::Generate;
        SetTexturesTextServices(services);
        // One triangle and a path of three points, in region pixels.
        m_Generator.answer.paths = {{Vector2f(0, 0), Vector2f(10, 0), Vector2f(0, 20)}};
        m_Generator.answer.vertices = {Vector2f(0, 0), Vector2f(10, 0), Vector2f(0, 20)};
        m_Generator.answer.indices = {0, 1, 2};
        m_Generator.answer.hasBounds = true;
        // In the order x, y, width, height. The values deliberately differ from the triangle's own
        // 10 x 20 extent, so a test can tell whether a rect came from the bounds or from the
        // vertices.
        const float bounds[4] = {2, 3, 30, 40};
        std::copy(bounds, bounds + 4, m_Generator.answer.bounds);
    }

    // Builds a sprite at 100 pixels per unit without a border. Initialize alone leaves the texture
    // coordinates pending; AwakeFromLoad works them out when the sprite has a texture.
    Sprite* MakeSprite(Texture2D* texture, const SpriteRect& rect, const Vector2f& pivot, int meshType,
                       uint32_t extrude = 0)
    {
        Sprite* sprite = Make<Sprite>();
        sprite->Initialize(texture, rect, pivot, 100, extrude, meshType, Vector4f(0, 0, 0, 0));
        sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return sprite;
    }

    FakeGenerator m_Generator;
};
} // namespace

TEST_F(SpriteTest, QuadVerticesUVsAndBounds)
{
    Texture2D* texture = MakePatternTexture(128, 64);
    Sprite* sprite = MakeSprite(texture, Rect(32, 0, 64, 64), Vector2f(0.5f, 0.5f), kSpriteMeshTypeFullRect);
    const SpriteRenderData& data = sprite->GetRenderData();
    ASSERT_EQ(data.vertices.size(), 4u);
    // The two triangles share the diagonal between vertices 1 and 2; vertex 0 is top left and
    // vertex 3 bottom right.
    EXPECT_EQ(data.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    // The centre pivot of a 64 x 64 rect is (32, 32), so the left side is (0 - 32) / 100 = -0.32
    // and the top (64 - 32) / 100 = 0.32.
    EXPECT_FLOAT_EQ(data.vertices[0].position[0], -0.32f);
    EXPECT_FLOAT_EQ(data.vertices[0].position[1], 0.32f);
    // Top left at (32, 64) of a 128 x 64 texture.
    EXPECT_FLOAT_EQ(data.vertices[0].uv[0], 0.25f);
    EXPECT_FLOAT_EQ(data.vertices[0].uv[1], 1);
    EXPECT_FLOAT_EQ(data.vertices[3].uv[0], 0.75f);
    EXPECT_FLOAT_EQ(data.vertices[3].uv[1], 0);
    EXPECT_FALSE(data.uvDirty);
    // Both flags are masked out together, so this also demands that the tight flag is clear, while
    // other settings bits may hold anything.
    EXPECT_EQ(data.settingsRaw & (SpriteRenderData::kTightMesh | SpriteRenderData::kUVFromTransform),
              uint32_t(SpriteRenderData::kUVFromTransform));
    EXPECT_EQ(m_Generator.calls, 0);

    // Pivot (0, 0) on a 100 x 50 rect at 100 pixels per unit: bounds (0, 0)..(1, 0.5).
    Sprite* corner = MakeSprite(texture, Rect(0, 0, 100, 50), Vector2f(0, 0), kSpriteMeshTypeFullRect);
    const AABB bounds = corner->GetBounds();
    EXPECT_FLOAT_EQ(bounds.GetMin().x, 0);
    EXPECT_FLOAT_EQ(bounds.GetMin().y, 0);
    EXPECT_FLOAT_EQ(bounds.GetMax().x, 1);
    EXPECT_FLOAT_EQ(bounds.GetMax().y, 0.5f);
    // The quad is flat, yet its bounds reach 0.1 in z.
    EXPECT_FLOAT_EQ(bounds.GetMax().z, 0.1f);
}

TEST_F(SpriteTest, TightMeshNeedsSidesOf32AndPixelsInMemory)
{
    Texture2D* texture = MakePatternTexture(64, 64);
    // 16 is below the minimum side of 32, so the tight request falls back to the four-vertex quad
    // without asking the generator.
    Sprite* small = MakeSprite(texture, Rect(0, 0, 16, 16), Vector2f(0.5f, 0.5f), kSpriteMeshTypeTight);
    EXPECT_EQ(small->GetRenderData().vertices.size(), 4u);
    EXPECT_EQ(m_Generator.calls, 0);

    // The width of 32 sits exactly on the limit and must still count as large enough.
    Sprite* tight = MakeSprite(texture, Rect(0, 0, 32, 48), Vector2f(0.5f, 0.5f), kSpriteMeshTypeTight);
    EXPECT_EQ(m_Generator.calls, 1);
    const SpriteRenderData& data = tight->GetRenderData();
    EXPECT_TRUE(data.settingsRaw & SpriteRenderData::kTightMesh);
    // The generator's triangle, reversed, at the pivot (16, 24) in units of 100 pixels.
    EXPECT_EQ(data.indices, (std::vector<uint16_t>{2, 1, 0}));
    ASSERT_EQ(data.vertices.size(), 3u);
    EXPECT_FLOAT_EQ(data.vertices[1].position[0], (10 - 16) / 100.0f);
    EXPECT_FLOAT_EQ(data.vertices[1].position[1], -24 / 100.0f);
    // The rect starts at texel 0, so region pixel 10 is also texture column 10, of 64.
    EXPECT_FLOAT_EQ(data.vertices[1].uv[0], 10 / 64.0f);
    // The texture rect comes from the generator's bounds (2, 3, 30, 40), not from the triangle.
    EXPECT_FLOAT_EQ(data.textureRect.x, 2);
    EXPECT_FLOAT_EQ(data.textureRect.height, 40);
    EXPECT_FLOAT_EQ(data.textureRectOffset.y, 3);
    // Automatic detail, no tolerance, holes on, extrude 0 counted as 1.
    EXPECT_EQ(m_Generator.request.detail, -1);
    EXPECT_EQ(m_Generator.request.alphaTolerance, 0);
    EXPECT_TRUE(m_Generator.request.holeDetection);
    EXPECT_EQ(m_Generator.request.extrude, 1);
    // Padding is what the bounds leave free inside the 32 x 48 rect, as left, bottom, right, top:
    // 2, 3, 32 - 2 - 30 = 0 and 48 - 3 - 40 = 5.
    const Vector4f padding = tight->GetPadding();
    EXPECT_FLOAT_EQ(padding.x, 2);
    EXPECT_FLOAT_EQ(padding.z, 0);
    EXPECT_FLOAT_EQ(padding.w, 5);

    // A texture without pixels in memory gets the quad.
    Sprite* unreadable = MakeSprite(Make<Texture2D>(), Rect(0, 0, 32, 32), Vector2f(0.5f, 0.5f), kSpriteMeshTypeTight);
    EXPECT_EQ(unreadable->GetRenderData().vertices.size(), 4u);
    EXPECT_EQ(m_Generator.calls, 1);
}

TEST_F(SpriteTest, GeneratorGetsTheRegionAndMappedParameters)
{
    Texture2D* texture = MakePatternTexture(64, 32);
    // The fractional width checks rounding at the right side: 3 + 20.5 = 23.5 must include column
    // 23 whole. The extrude of 7 is there to be picked up by the -1 below.
    Sprite* sprite = MakeSprite(texture, Rect(3, 5, 20.5f, 10), Vector2f(0.5f, 0.5f), kSpriteMeshTypeFullRect, 7);
    Polygon2D polygon;
    sprite->GenerateOutline(0.25f, 17, false, polygon, -1);
    ASSERT_EQ(m_Generator.calls, 1);
    // Columns 3..23 (ceil of 23.5), rows 5..14; the pattern holds (x, y) in red and green.
    EXPECT_EQ(m_Generator.request.width, 21);
    EXPECT_EQ(m_Generator.request.height, 10);
    // The first and last pixels pin both the region's origin and its row order: rows are handed
    // over with y rising.
    EXPECT_EQ(m_Generator.pixels.front(), ColorRGBA32(3, 5, 0, 255));
    EXPECT_EQ(m_Generator.pixels.back(), ColorRGBA32(23, 14, 0, 255));
    EXPECT_EQ(m_Generator.request.alphaTolerance, 17);
    EXPECT_FALSE(m_Generator.request.holeDetection);
    EXPECT_FALSE(m_Generator.request.wantMesh);
    EXPECT_EQ(m_Generator.request.extrude, 7) << "a negative extrude means the sprite's own";

    struct Case
    {
        float detail;
        int extrude;
        float mappedDetail;
        int mappedExtrude;
    };
    // Detail from 0 to 1 is turned round, 0.25 becoming 1 - 0.25 = 0.75, and 2 is held at 0, while
    // -1 passes through as the automatic setting. Extrude is clamped to 1..32, so 0 becomes 1 and
    // 100 becomes 32.
    const Case cases[] = {{1, 0, 0, 1}, {0, 1, 1, 1}, {2, 100, 0, 32}, {-1, 32, -1, 32}, {0.25f, 5, 0.75f, 5}};
    for (const Case& c : cases)
    {
        sprite->GenerateOutline(c.detail, 0, true, polygon, c.extrude);
        EXPECT_FLOAT_EQ(m_Generator.request.detail, c.mappedDetail) << c.detail;
        EXPECT_EQ(m_Generator.request.extrude, c.mappedExtrude) << c.extrude;
    }
}

TEST_F(SpriteTest, OutlinePathsAreInSpriteUnitsAroundThePivot)
{
    Texture2D* texture = MakePatternTexture(64, 64);
    // Pivot (0, 0): region pixel (0, 0) is the origin.
    Sprite* sprite = MakeSprite(texture, Rect(8, 8, 40, 40), Vector2f(0, 0), kSpriteMeshTypeFullRect);
    Polygon2D polygon;
    TraceSpriteOutline(polygon, *sprite, Vector2f(0, 0), 0.25f, 200, true);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    ASSERT_EQ(polygon.GetPath(0).size(), 3u);
    // Point 1 is (10, 0) in region pixels: 10 / 100 = 0.1. The rect's own origin (8, 8) does not
    // enter, since paths are relative to the region.
    EXPECT_FLOAT_EQ(polygon.GetPath(0)[1].x, 0.1f);
    EXPECT_FLOAT_EQ(polygon.GetPath(0)[2].y, 0.2f);
    EXPECT_EQ(m_Generator.request.alphaTolerance, 200);
    EXPECT_EQ(m_Generator.request.extrude, 1) << "colliders trace with extrude 0";

    // The offset is added after scaling, in sprite units: 0.1 + 1 = 1.1 and 0 - 1 = -1.
    TraceSpriteOutline(polygon, *sprite, Vector2f(1, -1), 0.25f, 200, true);
    EXPECT_FLOAT_EQ(polygon.GetPath(0)[1].x, 1.1f);
    EXPECT_FLOAT_EQ(polygon.GetPath(0)[1].y, -1);

    // A whole-pixel rect with the centre pivot gets the quad's uv transform.
    Vector4f uvTransform;
    SpriteRect tight;
    // The pivot here is measured from the rect's centre, so (0, 0) means the middle. In Initialize
    // it is a fraction of the rect, where (0, 0) means the lower left corner.
    Sprite::GenerateShape(texture, 100, Rect(8, 4, 40, 20), Vector2f(0, 0), 0, 0, true, 0, nullptr, nullptr, nullptr,
                          &tight, &uvTransform);
    // Scale and offset per axis, the offset being the pivot's texel. A local x of -0.2 gives -0.2
    // * 100 + 28 = 8, the rect's left side.
    EXPECT_FLOAT_EQ(uvTransform.x, 100);
    EXPECT_FLOAT_EQ(uvTransform.y, 8 + 20);
    EXPECT_FLOAT_EQ(uvTransform.z, 100);
    EXPECT_FLOAT_EQ(uvTransform.w, 4 + 10);
    EXPECT_FLOAT_EQ(tight.width, 30);

    // Without outlines the tight rect is the whole region.
    m_Generator.answer = SpriteShapeResult();
    Sprite::GenerateShape(texture, 100, Rect(8, 4, 40, 20), Vector2f(0, 0), 0, 0, true, 0, nullptr, nullptr, nullptr,
                          &tight, nullptr);
    // Zero and not 8, because the tight rect is relative to the region rather than to the texture.
    EXPECT_FLOAT_EQ(tight.x, 0);
    EXPECT_FLOAT_EQ(tight.width, 40);
    EXPECT_FLOAT_EQ(tight.height, 20);
}

TEST_F(SpriteTest, EmptyOrMissingResultsKeepWhatWasThere)
{
    Texture2D* texture = MakePatternTexture(64, 64);
    // Two vertices, where the fake's answer holds three, so an overwritten buffer would show in
    // the size.
    std::vector<SerializedSpriteVertex> vertices(2);
    std::vector<uint16_t> indices{0, 1, 1};
    // Vertices without indices count as no mesh, and the caller's two buffers must then stay as
    // they are.
    m_Generator.answer.indices.clear();
    Sprite::GenerateShape(texture, 100, Rect(0, 0, 32, 32), Vector2f(0, 0), 0, 0, true, 0, nullptr, &vertices, &indices,
                          nullptr, nullptr);
    EXPECT_EQ(vertices.size(), 2u);
    EXPECT_EQ(indices.size(), 3u);

    // No texture: nothing is asked and nothing said.
    LogCapture log;
    Polygon2D polygon;
    Sprite::GenerateShape(nullptr, 100, Rect(0, 0, 32, 32), Vector2f(0, 0), 0, 0, true, 0, &polygon, nullptr, nullptr,
                          nullptr, nullptr);
    // A fresh Polygon2D already holds one default path, so a count of 1 is the starting state.
    EXPECT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(log.Count(), 0u);

    // A texture without pixel data: the error, and the polygon untouched.
    Sprite::GenerateShape(Make<Texture2D>(), 100, Rect(0, 0, 32, 32), Vector2f(0, 0), 0, 0, true, 0, &polygon, nullptr,
                          nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Sprite outline generation failed - could not read texture pixel data. Did you forget "
                             "to make the texture readable?"));
    EXPECT_EQ(polygon.GetPathCount(), 1u);
    // The one call is from the first GenerateShape above; the two with no texture or no pixels
    // stop before the generator.
    EXPECT_EQ(m_Generator.calls, 1);
}

TEST_F(SpriteTest, CreationRefusesRectanglesOutsideTheTexture)
{
    Texture2D* texture = MakePatternTexture(64, 32);
    struct Case
    {
        SpriteRect rect;
        bool made;
    };
    // Touching the border is allowed, as in 32 + 32 = 64, but 1 + 64 = 65 is refused. Even half a
    // pixel below zero is refused, and so is a negative width, although 8 - 4 would still lie
    // inside the texture.
    const Case cases[] = {
        {Rect(0, 0, 64, 32), true},  {Rect(32, 16, 32, 16), true}, {Rect(1, 0, 64, 32), false},
        {Rect(0, 0, 64, 33), false}, {Rect(-1, 0, 8, 8), false},   {Rect(0, -0.5f, 8, 8), false},
        {Rect(8, 8, -4, 8), false},
    };
    for (const Case& c : cases)
    {
        // Declared inside the loop so that a message left by a refused case cannot count against
        // the next one.
        std::string error;
        Sprite* sprite = CreateSpriteFromTexture(texture, c.rect, Vector2f(0.5f, 0.5f), 100, 0, kSpriteMeshTypeFullRect,
                                                 Vector4f(0, 0, 0, 0), error);
        EXPECT_EQ(sprite != nullptr, c.made) << c.rect.x << " " << c.rect.y;
        EXPECT_EQ(error.empty(), c.made);
        if (sprite)
        {
            EXPECT_FALSE(sprite->GetRenderData().uvDirty) << "woken after creation";
        }
    }
    std::string error;
    CreateSpriteFromTexture(texture, Rect(1, 2, 64, 8), Vector2f(0, 0), 100, 0, 0, Vector4f(0, 0, 0, 0), error);
    EXPECT_EQ(error, "Could not create sprite (1.000000, 2.000000, 64.000000, 8.000000) from a 64x32 texture.");
    // A null texture also gives no sprite but leaves no message. The string still holds the
    // previous error, so finding it empty shows that the call resets it.
    EXPECT_EQ(
        CreateSpriteFromTexture(nullptr, Rect(0, 0, 1, 1), Vector2f(0, 0), 100, 0, 0, Vector4f(0, 0, 0, 0), error),
        nullptr);
    EXPECT_TRUE(error.empty());
}

TEST_F(SpriteTest, NineSliceMeasures)
{
    Texture2D* texture = MakePatternTexture(128, 64);
    Sprite* sprite = Make<Sprite>();
    // The border runs left, bottom, right, top. The sprite is not woken here, so these measures
    // must come from the rect, border and texture without the finished vertex coordinates.
    sprite->Initialize(texture, Rect(32, 0, 64, 64), Vector2f(0.5f, 0.5f), 100, 0, kSpriteMeshTypeFullRect,
                       Vector4f(4, 8, 12, 16));
    const Vector4f outer = sprite->GetOuterUV(), inner = sprite->GetInnerUV();
    EXPECT_FLOAT_EQ(outer.x, 0.25f);
    EXPECT_FLOAT_EQ(outer.z, 0.75f);
    EXPECT_FLOAT_EQ(outer.w, 1);
    // The border moves each side inward in texels: 32 + 4 = 36, 0 + 8 = 8, 96 - 12 = 84 and 64 -
    // 16 = 48.
    EXPECT_FLOAT_EQ(inner.x, 36 / 128.0f);
    EXPECT_FLOAT_EQ(inner.y, 8 / 64.0f);
    EXPECT_FLOAT_EQ(inner.z, 84 / 128.0f);
    EXPECT_FLOAT_EQ(inner.w, 48 / 64.0f);
    // The smallest size is the sum of opposite borders: 4 + 12 = 16 across and 8 + 16 = 24 up.
    EXPECT_FLOAT_EQ(sprite->GetMinSize().x, 16);
    EXPECT_FLOAT_EQ(sprite->GetMinSize().y, 24);
    const Vector4f padding = sprite->GetPadding();
    EXPECT_FLOAT_EQ(padding.x + padding.y + padding.z + padding.w, 0);

    // With no texture there is no size to divide by, so fixed values are expected even though the
    // border is 1 on all sides.
    Sprite* bare = Make<Sprite>();
    bare->Initialize(nullptr, Rect(0, 0, 8, 8), Vector2f(0.5f, 0.5f), 100, 0, 0, Vector4f(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(bare->GetOuterUV().z, 1);
    EXPECT_FLOAT_EQ(bare->GetInnerUV().x, 0);
}

TEST_F(SpriteTest, TextureCoordinatesWaitForTheTextureAndRedoWhenMarked)
{
    Texture2D* texture = MakePatternTexture(64, 64);
    Sprite* sprite = Make<Sprite>();
    sprite->Initialize(nullptr, Rect(0, 0, 64, 64), Vector2f(0.5f, 0.5f), 100, 0, 0, Vector4f(0, 0, 0, 0));
    // Waking without a texture must leave the mark set, or the later wake would have no reason to
    // compute the coordinates.
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(sprite->GetRenderData().uvDirty);
    sprite->GetRenderData().texture = texture;
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(sprite->GetRenderData().uvDirty);
    EXPECT_FLOAT_EQ(sprite->GetRenderData().vertices[1].uv[0], 1);

    Texture::ReloadAllTextures(true, true, false);
    EXPECT_TRUE(sprite->GetRenderData().uvDirty);
    // Clears the mark left by the reload; otherwise the last check would pass whatever the texture
    // limit change did.
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    Texture::SetMasterTextureLimit(1, true);
    EXPECT_TRUE(sprite->GetRenderData().uvDirty);
}

TEST_F(SpriteTest, UsersHearOfTheSpritesEnd)
{
    // Counts calls rather than setting a flag, so a user told twice would be noticed.
    struct Recorder : SpriteUser
    {
        int heard = 0;
        void OnSpriteDestroyed(Sprite&) override { ++heard; }
    };
    Recorder first, second, gone;
    // The nodes live on this stack and are linked into the sprite's list by reference, so they can
    // leave it on their own when they go out of scope.
    SpriteUserNode a(&first), b(&second);
    Sprite* sprite = Make<Sprite>();
    sprite->AddUser(a);
    sprite->AddUser(b);
    {
        SpriteUserNode c(&gone);
        sprite->AddUser(c);
    }
    DestroySingleObject(sprite);
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 1);
    EXPECT_EQ(gone.heard, 0) << "a node destroyed while linked leaves the list";
    // The sprite's end also unlinks the surviving nodes, so their own destructors later find no
    // list to leave.
    EXPECT_FALSE(a.IsInList());
}

TEST(SpriteVertexChannels, AlwaysPositionColourAndUVPlusRequestedNormalAndTangent)
{
    // Bits 0, 2 and 3 (0x0D) are present whatever is asked. From the request just 0x02 and 0x20
    // get through: 0xFF gives 0x0D | 0x22 = 0x2F, with the other bits dropped.
    EXPECT_EQ(GetSpriteVertexChannels(0), 0x0Du);
    EXPECT_EQ(GetSpriteVertexChannels(0xFF), 0x2Fu);
    EXPECT_EQ(GetSpriteVertexChannels(0x02), 0x0Fu);
}

TEST(Polygon2DPaths, ResetCountsAndOutOfRangePaths)
{
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(polygon.GetPath(0).size(), 4u);
    EXPECT_FLOAT_EQ(polygon.GetPath(0)[1].y, 1);

    // Valid indices are now 0 to 2. Index 3, one past the end, must be refused with a message
    // instead of growing the list, and so must -1.
    polygon.SetPathCount(3);
    LogCapture log;
    polygon.SetPath(3, {Vector2f(1, 1)});
    polygon.SetPath(-1, {Vector2f(1, 1)});
    EXPECT_EQ(log.CountContaining("Failed setting path. Index is out of bounds."), 2u);
    EXPECT_EQ(polygon.GetPathCount(), 3u);
    polygon.SetPath(2, {Vector2f(5, 6)});
    EXPECT_FLOAT_EQ(polygon.GetPath(2)[0].y, 6);

    polygon.Clear();
    // Index 0 has to be accepted straight after Clear, without a call to SetPathCount in between.
    polygon.SetPath(0, {Vector2f(7, 8)});
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_FLOAT_EQ(polygon.GetPath(0)[0].x, 7);

    const Vector2f points[2] = {Vector2f(1, 2), Vector2f(3, 4)};
    // SetPoints replaces the contents with a single path made of the given points.
    polygon.SetPoints(points, 2);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(polygon.GetPath(0).size(), 2u);
}
