// Lens flares: texture layouts, the fade steps, visibility by viewport and ray, per-camera fades that
// go with their camera, and the quads one flare is built from.
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Flares/Flare.h"
#include "Runtime/CameraRendering/Flares/FlareManager.h"
#include "Runtime/CameraRendering/Flares/LensFlare.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// Stands in for the physics module: answers every ray with `blocked` and keeps what it was asked.
class FakeRaycast : public IRaycast
{
  public:
    // The hit record is left unfilled, so only the returned bool can decide a flare's visibility.
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit&) override
    {
        rays.push_back(ray);
        distances.push_back(maxDistance);
        masks.push_back(layerMask);
        return blocked;
    }
    bool blocked = false;
    std::vector<Ray> rays;
    std::vector<float> distances;
    std::vector<uint32_t> masks;
};

// Mirrors the byte layout of the vertices the flare code writes, because Draw copies the raw
// buffer over it. Order and sizes have to change together with that code.
struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};

class FlareTest : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        // The flare manager is global; a fresh one makes slot numbers and fades start from nothing
        // in each test.
        ResetFlareManager();
        camera = MakeCamera();
        GetRenderManager().SetCurrentCamera(camera);
        GetFlareManager().AddCamera(*camera);
    }
    void TearDown() override
    {
        // The fakes live on the test body's stack and are gone by now, so the global pointer is
        // cleared first.
        SetIRaycast(nullptr);
        ResetFlareManager();
        ResetGfxDeviceGlobals();
        CameraTest::TearDown();
    }
    // A slot in front of the camera (which looks down +z of the world from the origin).
    int AddFlareAt(const Vector3f& position, uint32_t layerMask = 1, uint32_t ignoreLayers = 6)
    {
        FlareManager& flares = GetFlareManager();
        const int handle = flares.AddFlare();
        // The default masks share no bit: 1 is layer 0, and 6 is layers 1 and 2, so the flare is
        // not ignored. The flare asset can be null because the fade tests never draw.
        flares.UpdateFlare(handle, nullptr, position, false, 1, ColorRGBAf(1, 1, 1, 1), 3, layerMask, ignoreLayers);
        return handle;
    }
    // Fades are kept per camera and indexed by the flare's slot. GetFades is null for an
    // unregistered camera, so this may only be called while the fixture's camera is registered.
    float Fade(int handle) const { return (*GetFlareManager().GetFades(camera->GetInstanceID()))[size_t(handle)]; }

    Camera* camera = nullptr;
};
} // namespace

TEST(FlareLayout, ImageRectanglesOfEachLayout)
{
    // The two insets differ, so using one on the wrong axis shows up.
    const float hx = 0.01f, hy = 0.02f;
    const struct
    {
        int layout;
        uint32_t index;
        FlareImageRect rect;
    } cases[] = {
        {0, 0, {hx, hy, 1 - hx, 0.5f - hy}},
        {0, 3, {hx, 0.75f + hy, 0.5f - hx, 1 - hy}},
        // The three large images of layout 1 have no inset at their low edges.
        {1, 0, {0, 0, 1 - hx, 0.5f - hy}},
        {1, 2, {0, 0.75f, 0.5f - hx, 1 - hy}},
        {1, 4, {0.75f + hx, 0.5f + hy, 1 - hx, 0.625f - hy}},
        {2, 0, {hx, hy, 1 - hx, 1 - hy}},
        // Past the layout's images: column 1, row 2 of a 2 x 2 grid, outside the texture.
        {3, 5, {0.5f + hx, 1 + hy, 1 - hx, 1.5f - hy}},
        {5, 6, {0.5f + hx, 0.25f + hy, 0.75f - hx, 0.5f - hy}},
    };
    for (const auto& c : cases)
    {
        // In the plain grids the index counts along the rows: image 6 of layout 5 is column 2, row
        // 1 of a 4 x 4 grid, so u starts at 0.5 and v at 0.25. Layout 0 has one wide image first,
        // so image 3 is the third small one: column 0, second row, v from 0.75.
        const FlareImageRect r = GetFlareImageRect(c.layout, c.index, hx, hy);
        EXPECT_FLOAT_EQ(c.rect.uMin, r.uMin) << c.layout << "/" << c.index;
        EXPECT_FLOAT_EQ(c.rect.vMin, r.vMin) << c.layout << "/" << c.index;
        EXPECT_FLOAT_EQ(c.rect.uMax, r.uMax) << c.layout << "/" << c.index;
        EXPECT_FLOAT_EQ(c.rect.vMax, r.vMax) << c.layout << "/" << c.index;
    }
}

TEST(FlareFade, TwentyFramesInAndFortyOutAtSixtyFramesASecond)
{
    // A step of 0.05 needs 1 / 0.05 = 20 frames to fade in. Fading out moves by half the step,
    // 0.025, and so takes 40.
    const float step = 3.0f / 60.0f;
    float fade = 0;
    int framesIn = 0;
    // The cap of 100 frames turns a fade that never arrives into a failed check, not an endless
    // loop.
    while (fade < 1 && framesIn < 100)
    {
        fade = MoveFlareFade(fade, 1, step);
        ++framesIn;
    }
    int framesOut = 0;
    while (fade > 0 && framesOut < 100)
    {
        fade = MoveFlareFade(fade, 0, step);
        ++framesOut;
    }
    // Float steps of 0.05 may land a hair short of the bound; one frame either way is the same fade.
    EXPECT_NEAR(20, framesIn, 1);
    EXPECT_NEAR(40, framesOut, 1);
    EXPECT_FLOAT_EQ(0.5f, MoveFlareFade(0.5f, 0.5f, step));
}

TEST_F(FlareTest, OutsidePlayOneUpdateReachesTheTarget)
{
    const int visible = AddFlareAt(Vector3f(0, 0, 10));
    const int aside = AddFlareAt(Vector3f(100, 0, 10));
    // Straight ahead, so it projects to the middle of the viewport and only its distance can hide
    // it.
    const int behindFar = AddFlareAt(Vector3f(0, 0, 2000));
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(1, Fade(visible));
    EXPECT_FLOAT_EQ(0, Fade(aside));
    EXPECT_FLOAT_EQ(0, Fade(behindFar));
}

TEST_F(FlareTest, ViewportEdgeIsHidden)
{
    // Orthographic with aspect 1 and size 5: world x = -5 lands on viewport x = 0 exactly.
    camera->SetOrthographic(true);
    camera->SetAspect(1);
    camera->SetOrthographicSize(5);
    // Makes sure the edge is hit at exactly 0; a tiny rounding error would turn the checks below
    // into tests of plainly inside or outside points.
    ASSERT_FLOAT_EQ(0, camera->WorldToViewportPoint(Vector3f(-5, 0, 10)).x);
    // Lands at viewport x = 0.1 / 10 = 0.01, just inside. The other two sit exactly at x = 0 and y
    // = 1, and both edges count as outside.
    const int seen = AddFlareAt(Vector3f(-4.9f, 0, 10));
    const int left = AddFlareAt(Vector3f(-5, 0, 10));
    const int top = AddFlareAt(Vector3f(0, 5, 10));
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(1, Fade(seen));
    EXPECT_FLOAT_EQ(0, Fade(left));
    EXPECT_FLOAT_EQ(0, Fade(top));
}

TEST_F(FlareTest, ARayHitHidesTheFlareAndTheRayIgnoresTheIgnoredLayers)
{
    FakeRaycast raycast;
    SetIRaycast(&raycast);
    const int handle = AddFlareAt(Vector3f(0, 0, 10));
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(1, Fade(handle));
    // Guards the indexing below and shows that one flare and one camera cost a single ray per
    // update.
    ASSERT_EQ(1u, raycast.rays.size());
    EXPECT_FLOAT_EQ(10, raycast.distances[0]);
    EXPECT_FLOAT_EQ(1, raycast.rays[0].m_Direction.z);
    // 6 is layers 1 and 2, so the ray tests every layer but those two.
    EXPECT_EQ(~6u, raycast.masks[0]);

    raycast.blocked = true;
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(0, Fade(handle));
}

TEST_F(FlareTest, InfiniteFlareCastsAlongItsAxisReversed)
{
    FakeRaycast raycast;
    SetIRaycast(&raycast);
    FlareManager& flares = GetFlareManager();
    const int handle = flares.AddFlare();
    // The axis points from the flare towards the scene: the sun is behind it, in front of the camera.
    flares.UpdateFlare(handle, nullptr, Vector3f(0, 0, -1), true, 1, ColorRGBAf(1, 1, 1, 1), 3, 1, 6);
    flares.Update();
    ASSERT_EQ(1u, raycast.rays.size());
    // The axis (0, 0, -1) is turned round to give +1. An infinite flare has no position to measure
    // to, so its ray has a fixed length.
    EXPECT_FLOAT_EQ(1, raycast.rays[0].m_Direction.z);
    EXPECT_FLOAT_EQ(10000, raycast.distances[0]);
    EXPECT_FLOAT_EQ(1, Fade(handle));
}

TEST_F(FlareTest, OwnerOnAnIgnoredLayerIsNeverUpdated)
{
    FakeRaycast raycast;
    SetIRaycast(&raycast);
    // The owner's layer bit 4 overlaps the ignore mask 6, so the flare is skipped before its ray
    // is cast. It stands in plain view, which leaves the mask as the only reason for a fade of 0.
    const int handle = AddFlareAt(Vector3f(0, 0, 10), 1u << 2, 6);
    GetFlareManager().Update();
    EXPECT_FLOAT_EQ(0, Fade(handle));
    EXPECT_TRUE(raycast.rays.empty());
}

TEST_F(FlareTest, ReusedSlotStartsAgainFromZero)
{
    FlareManager& flares = GetFlareManager();
    const int first = AddFlareAt(Vector3f(0, 0, 10));
    flares.Update();
    ASSERT_FLOAT_EQ(1, Fade(first));
    flares.DeleteFlare(first);
    // The freed slot is handed out again, so the handle is the same and the slot count stays at 1.
    // The fade is read before another update: had the old value of 1 survived, the new flare would
    // appear at full strength.
    EXPECT_EQ(first, AddFlareAt(Vector3f(0, 0, 10)));
    EXPECT_FLOAT_EQ(0, Fade(first));
    EXPECT_EQ(1, flares.GetSlotCount());
}

TEST_F(FlareTest, DestroyedCameraTakesItsFadesAlong)
{
    const int handle = AddFlareAt(Vector3f(0, 0, 10));
    GetFlareManager().Update();
    // Fades are looked up by instance ID, which has to be saved while the camera still exists.
    const int oldID = camera->GetInstanceID();
    ASSERT_NE(nullptr, GetFlareManager().GetFades(oldID));
    Norvo::DestroyGameObjectHierarchy(*camera->GetGameObject());
    camera = nullptr;
    EXPECT_EQ(nullptr, GetFlareManager().GetFades(oldID));

    // A camera made afterwards, wherever it lands in memory, starts without fades of its own.
    camera = MakeCamera("Second");
    // Adding the camera is what creates its fades, and they cover slots that existed before it:
    // the old handle reads 0, not the 1 reached with the first camera.
    EXPECT_EQ(nullptr, GetFlareManager().GetFades(camera->GetInstanceID()));
    GetFlareManager().AddCamera(*camera);
    EXPECT_FLOAT_EQ(0, Fade(handle));
}

TEST_F(FlareTest, FlareLayerRegistersItsCameraAndForgetsItWhenDisabled)
{
    Camera* second = MakeCamera("WithLayer");
    FlareLayer* layer =
        static_cast<FlareLayer*>(Norvo::AddComponentUnchecked(*second->GetGameObject(), FlareLayer::kClassID));
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(CameraHasFlareLayer(*second));
    // Unlike the fixture's camera, this one was never passed to AddCamera by the test; adding the
    // component did it.
    EXPECT_NE(nullptr, GetFlareManager().GetFades(second->GetInstanceID()));
    layer->SetEnabled(false);
    EXPECT_FALSE(CameraHasFlareLayer(*second));
    EXPECT_EQ(nullptr, GetFlareManager().GetFades(second->GetInstanceID()));
}

namespace
{
// Draws one flare asset with a single element into a recording device and reads the quad back from
// the vertex buffer. Tests set the element's fields and then call Draw, which can be repeated
// within a test.
class FlareDrawTest : public FlareTest
{
  protected:
    void SetUp() override
    {
        FlareTest::SetUp();
        device = &MakeRecordingGfxDeviceCurrent();
        flare = static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        flare->GetElements().assign(1, FlareElement());
        // Three different channel values, so a tint by the light colour can be told from plain
        // brightness.
        entry.color = ColorRGBAf(1, 0.5f, 0.25f, 1);
    }
    std::vector<FlareVertex> Draw(const Vector3f& p, float intensity)
    {
        GetFlareManager().DrawFlare(*flare, p, intensity, entry, channels);
        const std::vector<uint8_t>& bytes = device->GetRecordingDynamicVBO().GetVertexBytes();
        // Four vertices per element, copied from the start of the buffer. Copying also keeps one
        // result intact when the next Draw overwrites the bytes.
        std::vector<FlareVertex> vertices(flare->GetElements().size() * 4);
        std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(FlareVertex));
        return vertices;
    }
    FlareElement& Element() { return flare->GetElements()[0]; }

    RecordingGfxDevice* device = nullptr;
    Flare* flare = nullptr;
    FlareEntry entry;
    VertexChannelBindings channels;
};
} // namespace

TEST_F(FlareDrawTest, ColourFollowsFadeAsTheElementFlagsSay)
{
    const struct
    {
        bool useLightColor, fade;
        ColorRGBA32 expected;
    } cases[] = {
        // Without the light colour the element follows brightness x fade whatever m_Fade says.
        {false, false, ColorRGBA32(128, 128, 128, 128)},
        {true, true, ColorRGBA32(128, 64, 32, 128)},
        // With the light colour and no fade it keeps full colour while the flare fades.
        {true, false, ColorRGBA32(255, 128, 64, 255)},
    };
    for (const auto& c : cases)
    {
        Element().m_Color = ColorRGBAf(1, 1, 1, 1);
        Element().m_UseLightColor = c.useLightColor;
        Element().m_Fade = c.fade;
        // At intensity 0.5 white becomes 127.5, rounded to 128. With the light colour (1, 0.5,
        // 0.25) the channels are 127.5, 63.75 and 31.875, stored as 128, 64 and 32.
        const ColorRGBA32 got = Draw(Vector3f(1, 1, -10), 0.5f)[0].color;
        EXPECT_EQ(c.expected.r, got.r) << c.useLightColor << c.fade;
        EXPECT_EQ(c.expected.g, got.g) << c.useLightColor << c.fade;
        EXPECT_EQ(c.expected.b, got.b) << c.useLightColor << c.fade;
        EXPECT_EQ(c.expected.a, got.a) << c.useLightColor << c.fade;
    }
}

// Exponential-squared fog over the flare's distance: density 0.05 at 10 units keeps exp(-0.25).
TEST_F(FlareDrawTest, FogDimsAFlareThatUsesIt)
{
    RenderSettings* settings = static_cast<RenderSettings*>(
        Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->ResetToDefaults();
    SetManagerPtrInContext(ManagerContext::kRenderSettings, settings);
    settings->SetFogDensity(0.05f);
    settings->SetUseFog(true);
    Element().m_Color = ColorRGBAf(1, 1, 1, 1);
    Element().m_UseLightColor = false;
    // exp(-0.25) is about 0.7788, and 0.7788 x 255 + 0.5 truncates to 199.
    const int kept = int(std::exp(-0.25f) * 255 + 0.5f);
    EXPECT_NEAR(kept, Draw(Vector3f(1, 1, -10), 1)[0].color.r, 1);
    // Fog needs both switches, the flare's own and the scene's. Each is turned off alone here, and
    // either one restores the full 255.
    flare->SetUseFog(false);
    EXPECT_EQ(255, Draw(Vector3f(1, 1, -10), 1)[0].color.r);
    flare->SetUseFog(true);
    settings->SetUseFog(false);
    EXPECT_EQ(255, Draw(Vector3f(1, 1, -10), 1)[0].color.r) << "fog off in the scene";
    // Taken out of the context before it is destroyed, so the context never points at a dead
    // object.
    SetManagerPtrInContext(ManagerContext::kRenderSettings, nullptr);
    DestroySingleObject(settings);
}

TEST_F(FlareDrawTest, PositionOnTheLineThroughTheCentre)
{
    Element().m_Zoom = false;
    const Vector3f p(2, 1, -10);
    for (float t : {1.0f, 2.0f})
    {
        Element().m_Position = t;
        const std::vector<FlareVertex> v = Draw(p, 1);
        // Vertices 0 and 2 are opposite corners, so their mean is the quad's centre whatever its
        // size.
        const float cx = (v[0].position.x + v[2].position.x) * 0.5f;
        const float cy = (v[0].position.y + v[2].position.y) * 0.5f;
        // Position 0 is the flare itself, 1 the screen centre and 2 the mirrored point: (2, 1)
        // goes to (0, 0) and then to (-2, -1).
        EXPECT_NEAR(p.x * (1 - t), cx, 1e-5f) << t;
        EXPECT_NEAR(p.y * (1 - t), cy, 1e-5f) << t;
        EXPECT_FLOAT_EQ(-10, v[1].position.z);
    }
}

TEST_F(FlareDrawTest, RotatedQuadLiesAlongTheDirectionToTheCentre)
{
    Element().m_Zoom = false;
    Element().m_Rotate = true;
    Element().m_Size = 1;
    // h = 1 x -10 x 0.01 = -0.1; direction (0.6, 0.8) from (3, 4).
    const std::vector<FlareVertex> v = Draw(Vector3f(3, 4, -10), 1);
    // a = -0.112 and b = -0.084, so corner 0 is (3.084, 4.112), an offset of 0.14 along (0.6,
    // 0.8). Corner 1 is (2.888, 4.084), the same distance at a right angle to it.
    const float h = -0.1f, a = 0.8f * 1.4f * h, b = 0.6f * 1.4f * h;
    EXPECT_NEAR(3 - b, v[0].position.x, 1e-5f);
    EXPECT_NEAR(4 - a, v[0].position.y, 1e-5f);
    EXPECT_NEAR(3 + a, v[1].position.x, 1e-5f);
    EXPECT_NEAR(4 - b, v[1].position.y, 1e-5f);

    // At the exact centre the direction is (1, 0): a = 0, b = 1.4 h.
    const std::vector<FlareVertex> c = Draw(Vector3f(0, 0, -10), 1);
    // A zero vector cannot be normalised, so without the fixed direction the corners would not be
    // finite. Here corner 0 is (0.14, 0).
    EXPECT_NEAR(-1.4f * h, c[0].position.x, 1e-5f);
    EXPECT_NEAR(0, c[0].position.y, 1e-5f);
}

TEST_F(FlareDrawTest, RefusedChunkDrawsNothing)
{
    // Makes the vertex buffer refuse to hand out memory. DrawFlare then has nothing to fill and
    // must not draw a chunk it never got.
    device->GetRecordingDynamicVBO().refuseChunks = true;
    // Only the calls made by the DrawFlare below are searched.
    device->ClearCalls();
    GetFlareManager().DrawFlare(*flare, Vector3f(0, 0, -10), 1, entry, channels);
    for (const std::string& call : device->Calls())
        EXPECT_EQ(std::string::npos, call.find("DrawLastChunk")) << call;
}
