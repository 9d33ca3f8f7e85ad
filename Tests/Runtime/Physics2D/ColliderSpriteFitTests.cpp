// Colliders fitted to the sprite of their game object: the sprite mesh generator traces the polygon's
// paths from the pixels, and the simple shapes take the sprite renderer's bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/SpriteMesh/SpriteMeshServices.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/Colliders/EdgeCollider2D.h"
#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextReset.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
// Pixel measures in the tests divide by this to give units: a 64 pixel texture is 6.4 units wide.
const float kPixelsToUnits = 10.0f;

// Extends the physics fixture with what a sprite needs: classes, renderer and sprite mesh
// services, and graphics capabilities. Paint makes a texture from a coverage rule, and
// SpriteObject puts it on a renderer. A test then adds a collider to that object and calls Reset
// to fit it, so the sprite must be in place before Reset.
class ColliderSpriteFitTest : public Physics2DTest
{
  protected:
    void RegisterMoreClasses() override
    {
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
        RegisterMeshRenderingClasses();
        RegisterCameraRenderingClasses();
        RegisterRenderersClasses();
    }

    void SetUp() override
    {
        Physics2DTest::SetUp();
        InstallRenderersServices();
        InstallSpriteMeshServices();
        // The capabilities are filled in by hand so that textures of any size and format are
        // accepted; the 30 x 10 and 20 x 20 ones used here are not powers of two.
        GetGraphicsCaps().npot = kNPOTFull;
        GetGraphicsCaps().maxTextureSize = 4096;
        for (uint8_t& supported : GetGraphicsCaps().supportsTextureFormat)
            supported = 1;
    }

    void TearDown() override
    {
        // The base teardown runs first, then the renderer scene and the globals go. Resetting the
        // capabilities keeps the values forced in SetUp from leaking into other tests.
        Physics2DTest::TearDown();
        DestroyRendererScene();
        ResetRenderersGlobals();
        ResetTexturesTextGlobals();
        ResetGraphicsCaps();
    }

    // A readable width x height texture, opaque where covers(pixel centre) holds.
    template <class Covers> Texture2D* Paint(int width, int height, Covers covers)
    {
        Texture2D* texture = Make<Texture2D>();
        // An EXPECT is used because the ASSERT macros return without a value and cannot be used in
        // a function that returns a pointer.
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, 0));
        uint8_t* pixels = texture->GetRawImageData();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Sampling at pixel centres keeps shapes symmetric: in a 64 pixel texture, pixels
                // 31 and 32 lie at 31.5 and 32.5, equally far from the middle at 32.
                const uint8_t value = covers(float(x) + 0.5f, float(y) + 0.5f) ? 255 : 0;
                // One value fills all four channels, so a covered pixel is opaque white and an
                // uncovered one is fully transparent. Rows are tightly packed at 4 * width bytes.
                std::memset(pixels + 4 * (y * width + x), value, 4);
            }
        return texture;
    }

    // A full-rect sprite of the whole texture at ten pixels a unit, on a new object's sprite renderer.
    Norvo::GameObject* SpriteObject(Texture2D* texture, const Vector2f& pivot)
    {
        SpriteRect rect;
        rect.width = float(texture->GetDataWidth());
        rect.height = float(texture->GetDataHeight());
        Sprite* sprite = Make<Sprite>();
        sprite->Initialize(texture, rect, pivot, kPixelsToUnits, 0, kSpriteMeshTypeFullRect, Vector4f(0, 0, 0, 0));
        sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        Norvo::GameObject* gameObject = MakeObject("Sprite");
        Add<SpriteRenderer>(*gameObject)->SetSprite(PPtr<Sprite>(sprite));
        return gameObject;
    }

    // T must carry the class ID of its own type, as the cast is unchecked. The object gets its
    // defaults but is not awakened here; SpriteObject does that itself once the sprite is
    // initialized.
    template <class T> T* Make()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        object->ResetToDefaults();
        return static_cast<T*>(object);
    }
};
} // namespace

TEST_F(ColliderSpriteFitTest, APolygonResetOnARingTracesTwoPathsAndBuildsAFrame)
{
    // Outer radius 2.8 units, hole radius 1.4, around the pivot.
    Texture2D* ring = Paint(64, 64,
                            [](float x, float y)
                            {
                                // The distances are in pixels: 14 to 28 around the middle become
                                // 1.4 to 2.8 units at ten pixels a unit.
                                const float d = std::hypot(x - 32.0f, y - 32.0f);
                                return d >= 14.0f && d <= 28.0f;
                            });
    Norvo::GameObject* gameObject = SpriteObject(ring, Vector2f(0.5f, 0.5f));
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*gameObject);
    // Reset only traces the outline and the hole into paths; the shapes are asked for separately
    // by RefreshShapes.
    polygon->Reset();
    ASSERT_EQ(polygon->GetPolygon().GetPathCount(), 2u);
    polygon->RefreshShapes();
    // Box2D polygons are convex, so a frame around a hole needs several of them.
    EXPECT_GT(polygon->GetShapeCount(), 1);
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(0.0f, 0.0f))) << "the hole stays empty";
    // 2.1 is halfway between the radii 1.4 and 2.8, which leaves room for the traced outline to
    // differ a little from the true circles. 3.2 is the edge of the texture, beyond the ring.
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(2.1f, 0.0f)));
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0.0f, -2.1f)));
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(3.2f, 0.0f)));

    // A sprite with no opaque pixel traces nothing: the pentagon around the bounds instead.
    Norvo::GameObject* clear = SpriteObject(Paint(20, 20, [](float, float) { return false; }), Vector2f(0.5f, 0.5f));
    PolygonCollider2D* fallback = Add<PolygonCollider2D>(*clear);
    fallback->Reset();
    ASSERT_EQ(fallback->GetPolygon().GetPathCount(), 1u);
    ASSERT_EQ(fallback->GetPolygon().GetPath(0).size(), 5u);
    // The 20 pixel square is 2 units wide, so its extents are 1, and the first corner of the
    // pentagon sits straight above the centre at that radius.
    EXPECT_NEAR(fallback->GetPolygon().GetPath(0)[0].y, 1.0f, 1e-5f) << "radius: the larger extent";
}

TEST_F(ColliderSpriteFitTest, SimpleShapesResetToTheSpritesBounds)
{
    // 3 x 1 units whose centre sits at (0.5, 0) from the pivot.
    Norvo::GameObject* gameObject =
        SpriteObject(Paint(30, 10, [](float, float) { return true; }), Vector2f(1.0f / 3.0f, 0.5f));
    // The pivot lies a third of the way along 3 units, so the bounds run from -1 to 2 in x and
    // their centre is at 0.5.
    BoxCollider2D* box = Add<BoxCollider2D>(*gameObject);
    box->Reset();
    EXPECT_NEAR(box->GetSize().x, 3.0f, 1e-4f);
    EXPECT_NEAR(box->GetSize().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box->GetCenter().x, 0.5f, 1e-4f);
    EXPECT_NEAR(box->GetCenter().y, 0.0f, 1e-4f);

    CircleCollider2D* circle = Add<CircleCollider2D>(*gameObject);
    circle->Reset();
    // The extents are 1.5 and 0.5, and the larger one becomes the radius, so the circle covers the
    // sprite's full width.
    EXPECT_NEAR(circle->GetRadius(), 1.5f, 1e-4f);
    EXPECT_NEAR(circle->GetCenter().x, 0.5f, 1e-4f);

    EdgeCollider2D* edge = Add<EdgeCollider2D>(*gameObject);
    edge->Reset();
    ASSERT_EQ(edge->GetPoints().size(), 2u);
    // The edge becomes a level line through the middle of the bounds, from their left side at -1
    // to their right side at 2.
    EXPECT_NEAR(edge->GetPoints()[0].x, -1.0f, 1e-4f);
    EXPECT_NEAR(edge->GetPoints()[1].x, 2.0f, 1e-4f);
    EXPECT_NEAR(edge->GetPoints()[1].y, 0.0f, 1e-4f);
}
