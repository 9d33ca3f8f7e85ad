// Sprites with the real sprite mesh generator behind them.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/TexturesText/Sprites/Polygon2D.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Sprites/TraceSpriteOutline.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/CameraRendering/SpriteMesh/AlphaFixtures.h"
#include "Tests/Runtime/CameraRendering/TextureObjectFixture.h"

namespace
{
class TightSpriteTest : public TextureObjectTest
{
  protected:
    Texture2D* TextureOf(const AlphaPicture& picture)
    {
        Texture2D* texture = MakeTexture(picture.width, picture.height, kTexFormatRGBA32);
        std::memcpy(texture->GetRawImageData(), picture.pixels.data(), picture.pixels.size() * 4);
        return texture;
    }

    Sprite* MakeSprite(Texture2D* texture, float x, float y, float w, float h, int meshType)
    {
        SpriteRect rect;
        rect.x = x;
        rect.y = y;
        rect.width = w;
        rect.height = h;
        Sprite* sprite = Make<Sprite>();
        sprite->Initialize(texture, rect, Vector2f(0.5f, 0.5f), 10, 0, meshType, Vector4f(0, 0, 0, 0));
        sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return sprite;
    }
};

// Whether the point lies in a triangle of the sprite's mesh (either winding).
bool SpriteCovers(const SpriteRenderData& data, float x, float y)
{
    for (size_t t = 0; t + 2 < data.indices.size(); t += 3)
    {
        const float* a = data.vertices[data.indices[t]].position;
        const float* b = data.vertices[data.indices[t + 1]].position;
        const float* c = data.vertices[data.indices[t + 2]].position;
        auto side = [&](const float* p, const float* q)
        { return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]); };
        const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
            return true;
    }
    return false;
}
} // namespace

TEST_F(TightSpriteTest, TightMeshFollowsTheAlphaAndCoversEveryOpaquePixel)
{
    // A disc in the right half of a 128 x 64 texture; the sprite is that half.
    const AlphaPicture picture = PaintAlpha(128, 64, Disc(96, 32, 20));
    Texture2D* texture = TextureOf(picture);
    Sprite* sprite = MakeSprite(texture, 64, 0, 64, 64, kSpriteMeshTypeTight);
    const SpriteRenderData& data = sprite->GetRenderData();

    ASSERT_TRUE(data.settingsRaw & SpriteRenderData::kTightMesh);
    ASSERT_GE(data.vertices.size(), 5u);
    ASSERT_EQ(data.indices.size() % 3, 0u);
    for (uint16_t index : data.indices)
        ASSERT_LT(index, data.vertices.size());
    // The tight rectangle hugs the disc (radius 20 around (32, 32) of the sprite, grown a little).
    EXPECT_GT(data.textureRect.x, 64 + 8);
    EXPECT_LT(data.textureRect.width, 52);
    EXPECT_FLOAT_EQ(data.textureRectOffset.x, data.textureRect.x - 64);
    // Every vertex lies inside the sprite's box and maps into the texture's right half.
    for (const SerializedSpriteVertex& v : data.vertices)
    {
        EXPECT_LE(std::fabs(v.position[0]), 3.2f + 1e-4f);
        EXPECT_LE(std::fabs(v.position[1]), 3.2f + 1e-4f);
        EXPECT_GE(v.uv[0], 0.5f - 1e-4f);
        EXPECT_LE(v.uv[0], 1 + 1e-4f);
    }
    // Every opaque pixel centre of the sprite is drawn (pivot at the centre, 10 pixels a unit).
    int uncovered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 64; x < 128; ++x)
            if (picture.Solid(x, y) &&
                !SpriteCovers(data, (float(x - 64) + 0.5f - 32) / 10, (float(y) + 0.5f - 32) / 10))
                ++uncovered;
    EXPECT_EQ(uncovered, 0);
    // And the empty corners are not.
    EXPECT_FALSE(SpriteCovers(data, -3.1f, -3.1f));
    EXPECT_FALSE(SpriteCovers(data, 3.1f, 3.1f));
}

TEST_F(TightSpriteTest, OutlinesForCollidersFromAnAlphaRing)
{
    const AlphaPicture picture = PaintAlpha(64, 64, Ring(32, 32, 14, 28));
    Texture2D* texture = TextureOf(picture);
    Sprite* sprite = MakeSprite(texture, 0, 0, 64, 64, kSpriteMeshTypeFullRect);
    Polygon2D polygon;
    TraceSpriteOutline(polygon, *sprite, Vector2f(0, 0), 0.25f, 0, true);
    ASSERT_EQ(polygon.GetPathCount(), 2u);
    TraceSpriteOutline(polygon, *sprite, Vector2f(0, 0), 0.25f, 0, false);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    for (const Vector2f& point : polygon.GetPath(0))
        EXPECT_LE(std::hypot(point.x, point.y), 3.2f * 1.5f);

    // Extrude 0 and 1 trace the same; 100 the same as 32.
    auto outline = [&](int extrude)
    {
        Polygon2D p;
        sprite->GenerateOutline(0.5f, 0, false, p, extrude);
        return p.GetPath(0);
    };
    auto same = [](const Polygon2D::Path& a, const Polygon2D::Path& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y)
                return false;
        return true;
    };
    EXPECT_TRUE(same(outline(0), outline(1)));
    EXPECT_TRUE(same(outline(100), outline(32)));
    EXPECT_FALSE(same(outline(1), outline(4)));
}
