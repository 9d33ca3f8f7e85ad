// A camera's active lights, the lights per object, and the forward lights block with its fades and
// spherical-harmonics light.
#include "Runtime/CameraRendering/Lighting/ActiveLights.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// The tests take one of two routes to the light records: CullLights runs the camera's real
// culling, while PointLightsOfIntensities writes records by hand. Block then turns whatever is in
// results into the forward block of one object.
class ActiveLightsTest : public LightingTest
{
  protected:
    // Orthographic over 10 units of height at the origin, looking along +z; near 0.3.
    Camera* OrthoCamera()
    {
        Camera* camera = MakeCamera();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        return camera;
    }

    // Needs camera to be set. The returned reference points into results, so the next cull
    // overwrites what it shows.
    const ActiveLights& CullLights()
    {
        results = CullResults();
        camera->Cull(results);
        EXPECT_TRUE(results.isValid);
        return results.activeLights;
    }

    // Every active light reaches the node at the origin; returns its forward block.
    const ForwardLightsBlock& Block(const ForwardObjectLighting& object)
    {
        node = VisibleRenderer();
        node.transformInfo.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.1f, 0.1f, 0.1f));
        node.transformInfo.invScale = 1;
        // The node refers to its lights through this index list, so it is rebuilt in step with the
        // active lights, and the count below has to match it.
        results.lightIndices.clear();
        for (size_t i = 0; i < results.activeLights.lights.size(); ++i)
            results.lightIndices.push_back(int(i));
        node.lightIndexCount = int(results.lightIndices.size());
        buffer.clear();
        // The block is written into a byte buffer and followed by its light pointers. The returned
        // reference lives in that buffer, so a further call to Block makes earlier references
        // stale; the tests finish with one block before they ask for the next.
        GetForwardLighting().FindForwardLightsForObject(buffer, results, node, object);
        return *reinterpret_cast<const ForwardLightsBlock*>(buffer.data());
    }

    // Point lights at the origin whose importances are their intensities, as active records.
    void PointLightsOfIntensities(const std::vector<float>& intensities)
    {
        // Replaces the culled lights with records that pass every layer and count as on screen, so
        // importance alone decides how they are shared out. numPoint has to agree with the length
        // of the list.
        results.activeLights = ActiveLights();
        for (float intensity : intensities)
        {
            Light* light = MakeLight(Light::kPoint);
            light->SetIntensity(intensity);
            ActiveLight record;
            record.light = light;
            record.type = Light::kPoint;
            record.cullingMask = ~0u;
            record.visibleOnScreen = 1;
            results.activeLights.lights.push_back(record);
        }
        results.activeLights.numPoint = int(intensities.size());
    }

    // Adds up the absolute values from the given coefficient on. There are nine coefficients with
    // three colour channels each, 27 floats in all; starting at 1 skips the constant band and
    // leaves the part that depends on direction.
    static float ShMagnitude(const ForwardLightsBlock& block, int firstCoefficient)
    {
        float sum = 0;
        for (int i = firstCoefficient * 3; i < 27; ++i)
            sum += std::fabs(block.sh[i]);
        return sum;
    }

    Camera* camera = nullptr;
    CullResults results;
    VisibleRenderer node;
    std::vector<uint8_t> buffer;
};
} // namespace

TEST_F(ActiveLightsTest, FaintAndFarLightsAreLeftOutAndNearOnesFadeOffScreen)
{
    camera = OrthoCamera();
    // This light is in view, but at an intensity of 0.005 it is too faint to be kept.
    MakeLight(Light::kPoint, Vector3f(0, 0, 10))->SetIntensity(0.005f);
    Light* behind = MakeLight(Light::kPoint, Vector3f(0, 0, -2.7f)); // 1.5 radii behind the near plane
    behind->SetRange(2);
    // With a range of 2 this light is more than five radii behind the near plane, too far away
    // even for an off-screen light.
    MakeLight(Light::kPoint, Vector3f(0, 0, -10))->SetRange(2);
    Light* inView = MakeLight(Light::kPoint, Vector3f(0, 0, 10));
    inView->SetRange(1);

    const ActiveLights& lights = CullLights();
    ASSERT_EQ(2u, lights.lights.size());
    EXPECT_EQ(1, lights.numPoint);
    EXPECT_EQ(1, lights.numOffscreenPoint);
    EXPECT_FALSE(lights.hasMainLight);

    // The visible light comes first and the off-screen one after it, although the off-screen light
    // was created earlier.
    const ActiveLight& onScreen = lights.lights[0];
    EXPECT_EQ(inView, onScreen.light);
    EXPECT_EQ(1, onScreen.visibleOnScreen);
    // The cube of the range over an orthographic view of 13.33 x 10 units.
    EXPECT_NEAR(0.425f, onScreen.screenRect.x, 1e-4f);
    // The cube reaches 1 unit either side of the centre. Vertically that is (5 - 1) / 10 = 0.4
    // with a height of 2 / 10 = 0.2; horizontally it is (6.667 - 1) / 13.33 = 0.425 with a width
    // of 2 / 13.33 = 0.15.
    EXPECT_NEAR(0.4f, onScreen.screenRect.y, 1e-4f);
    EXPECT_NEAR(0.15f, onScreen.screenRect.width, 1e-4f);
    EXPECT_NEAR(0.2f, onScreen.screenRect.height, 1e-4f);

    const ActiveLight& offScreen = lights.lights[1];
    EXPECT_EQ(behind, offScreen.light);
    EXPECT_EQ(1, offScreen.offscreen);
    EXPECT_EQ(0, offScreen.visibleOnScreen);
    EXPECT_NEAR(0.5f, offScreen.fade, 1e-4f);
}

TEST_F(ActiveLightsTest, TheBrightestDirectionalLightLeadsAndTiesKeepTheEarlier)
{
    camera = OrthoCamera();
    // The dim light is created first, so the main light can reach position 0 only by being moved
    // there. Of the two equally bright lights the earlier one is chosen and the later one stays
    // last.
    Light* dim = MakeLight(Light::kDirectional);
    dim->SetIntensity(0.5f);
    Light* first = MakeLight(Light::kDirectional);
    Light* tie = MakeLight(Light::kDirectional);
    const ActiveLights& lights = CullLights();
    ASSERT_TRUE(lights.hasMainLight);
    ASSERT_EQ(3, lights.numDirectional);
    EXPECT_EQ(first, lights.lights[0].light);
    EXPECT_EQ(dim, lights.lights[1].light);
    EXPECT_EQ(tie, lights.lights[2].light);
    // A directional light has no extent of its own and covers the whole width of the view.
    EXPECT_EQ(0, lights.lights[0].screenRect.x);
    EXPECT_EQ(1, lights.lights[0].screenRect.width);
}

TEST_F(ActiveLightsTest, ANotImportantDirectionalLightIsNeverMainAndLightsTheHarmonics)
{
    camera = OrthoCamera();
    MakeLight(Light::kDirectional)->SetRenderMode(Light::kRenderNotImportant);
    ASSERT_FALSE(CullLights().hasMainLight);
    ForwardObjectLighting object;
    // There is room for four pixel lights, so it is the render mode and not the budget that keeps
    // this light out of the pixel lights.
    object.maxPixelLights = 4;
    const ForwardLightsBlock& block = Block(object);
    EXPECT_EQ(nullptr, block.mainLight);
    EXPECT_EQ(0, block.pixelLightCount);
    EXPECT_EQ(0, block.vertexLightCount);
    // The constant band is left out of the sum, so ambient light can't satisfy this check; a
    // directional light must show up in the higher bands.
    EXPECT_GT(ShMagnitude(block, 1), 0.1f);

    // A main light takes the base pass instead.
    results = CullResults();
    MakeLight(Light::kDirectional);
    CullLights();
    EXPECT_NE(nullptr, Block(object).mainLight);
}

TEST_F(ActiveLightsTest, PixelLightsFadeIntoTheVertexLightsByImportance)
{
    // Importances 4, 3, 2, 1 and a budget of 2 pixel lights.
    PointLightsOfIntensities({2, 4, 1, 3});
    ForwardObjectLighting object;
    object.maxPixelLights = 2;
    const ForwardLightsBlock& block = Block(object);
    ASSERT_EQ(2, block.pixelLightCount);
    ASSERT_EQ(3, block.vertexLightCount);
    // One array holds the pixel lights followed by the vertex lights, so the vertex lights begin
    // at index pixelLightCount, here 2.
    const ActiveLight* const* lights = block.GetLights();
    const float order[] = {4, 3, 3, 2, 1}; // the second pixel light goes on as vertex light 0
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(order[i], lights[i]->light->GetIntensity()) << i;
    // The fade compares the last light kept (3) with the first one left out (2), relative to the
    // light before the last (4): 1 / 2.001 is about 0.5. As the two draw level the fade goes to 0,
    // so a change of places between them is not seen as a jump.
    EXPECT_NEAR((3.0f - 2) / (4 - 2 + 0.001f), block.lastPixelLightFade, 1e-6f);
    EXPECT_EQ(1, block.lastVertexLightFade);
    EXPECT_EQ(nullptr, block.mainLight);

    // A budget of one is filled at position 0: no fade.
    object.maxPixelLights = 1;
    EXPECT_EQ(1, Block(object).lastPixelLightFade);
}

TEST_F(ActiveLightsTest, PastFourVertexLightsTheRestGoToTheHarmonics)
{
    PointLightsOfIntensities({5, 4, 3, 2, 1});
    ForwardObjectLighting object;
    object.maxPixelLights = 0;
    // Ambient is black, so a positive constant band below can come only from the fifth light.
    object.ambient = ColorRGBAf(0, 0, 0, 1);
    const ForwardLightsBlock& block = Block(object);
    EXPECT_EQ(0, block.pixelLightCount);
    EXPECT_EQ(4, block.vertexLightCount);
    EXPECT_GT(block.sh[0], 0); // the fifth light, at the object: only the constant band
    // The same rule as for pixel lights: the fourth light has 2, the one left out 1 and the third
    // 3, which again gives 1 / 2.001.
    EXPECT_NEAR((2.0f - 1) / (3 - 1 + 0.001f), block.lastVertexLightFade, 1e-6f);

    // Lightmapped objects use no vertex or harmonic lights.
    object.lightmapped = true;
    const ForwardLightsBlock& lightmapped = Block(object);
    EXPECT_EQ(0, lightmapped.vertexLightCount);
    EXPECT_EQ(0, lightmapped.sh[0]);
}

TEST_F(ActiveLightsTest, VertexLitObjectsTakeTheirLightsAsVertexLightsOnly)
{
    PointLightsOfIntensities({1, 2});
    ForwardObjectLighting object;
    object.vertexLitFallback = true;
    const ForwardLightsBlock& block = Block(object);
    EXPECT_EQ(0, block.pixelLightCount);
    ASSERT_EQ(2, block.vertexLightCount);
    // The lights are sorted by importance here too, so the one created second, with intensity 2,
    // leads.
    EXPECT_EQ(2, block.GetLights()[0]->light->GetIntensity());
    EXPECT_EQ(0, block.sh[0]);
}

TEST_F(ActiveLightsTest, PerObjectListsFollowLayersAndVolumes)
{
    // The two records are filled in by hand, so the test depends on the per-object selection alone
    // and not on the camera's culling.
    ActiveLights lights;
    Light* directional = MakeLight(Light::kDirectional);
    Light* point = MakeLight(Light::kPoint, Vector3f(0, 0, 0));
    point->SetRange(2);
    ActiveLight d;
    d.light = directional;
    d.type = Light::kDirectional;
    d.cullingMask = 1u << 2;
    ActiveLight p;
    p.light = point;
    p.type = Light::kPoint;
    p.cullingMask = ~0u;
    p.bounds = AABB(Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    lights.lights = {d, p};

    PerObjectLightInput object;
    object.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
    // The expected numbers are positions in the active list: 0 is the directional light and 1 the
    // point light. In the last row the box spans 1.7 to 2.7 on x, so it touches the sphere of
    // radius 2 although its centre is outside.
    const struct
    {
        Vector3f position;
        int layer;
        std::vector<int> expected;
    } cases[] = {
        {{1, 0, 0}, 2, {0, 1}}, // both reach it
        {{1, 0, 0}, 3, {1}},    // outside the directional light's layers
        {{5, 0, 0}, 2, {0}},    // beyond the point light's range
        {{2.2f, 0, 0}, 3, {1}}, // the box reaches into the sphere
    };
    for (const auto& c : cases)
    {
        // Matrix, world box and layer describe the same object and have to be changed together, as
        // the selection is given all three.
        object.localToWorld.SetTranslate(c.position);
        object.worldAABB = AABB(c.position, object.localAABB.m_Extent);
        object.layerMask = 1u << c.layer;
        std::vector<int> found;
        CullPerObjectLights(lights, object, found);
        EXPECT_EQ(c.expected, found) << c.position.x << " layer " << c.layer;
    }
}

TEST_F(ActiveLightsTest, HarmonicsConstantsOfTheConstantAndLinearBands)
{
    // Values are stored coefficient by coefficient with red, green and blue side by side, so
    // coefficient 1 in green is at 1 x 3 + 1.
    float sh[27] = {};
    sh[0] = 1;     // red, constant band
    sh[3 + 1] = 1; // green, first linear coefficient (y)
    SetSHConstants(sh, *device);
    // The constant band goes into the fourth component, scaled by 1 / (2 x sqrt(pi)) = 0.2821. The
    // linear bands fill the first three; y is scaled by sqrt(3) / (3 x sqrt(pi)), about 0.3257,
    // with its sign reversed.
    EXPECT_NEAR(0.2820948f, Vector("norvo_SHAr")[3], 1e-6f);
    EXPECT_NEAR(-std::sqrt(3.0f) / (3 * 1.7724539f), Vector("norvo_SHAg")[1], 1e-6f);
    EXPECT_EQ(0, Vector("norvo_SHAb")[3]);
    EXPECT_EQ(1, Vector("norvo_SHC")[3]);
}

TEST_F(ActiveLightsTest, TheBasePassGetsTheMainLightAndFourVertexLanes)
{
    PointLightsOfIntensities({1, 2});
    // The pointers are kept in creation order, so lights[0] is the dimmer light. In the block it
    // comes second, which is why its range of 5 shows up in lane 1 below.
    Light* lights[2] = {results.activeLights.lights[0].light, results.activeLights.lights[1].light};
    lights[0]->SetRange(5);
    ForwardObjectLighting object;
    object.maxPixelLights = 0;
    const ForwardLightsBlock& block = Block(object);
    ASSERT_EQ(2, block.vertexLightCount);
    GetForwardLighting().SetupForwardBaseLights(*device, block);
    EXPECT_TRUE(Keyword("VERTEXLIGHT_ON"));
    // Attenuation is 25 / range squared: range 10 gives 0.25 and range 5 gives 1.
    EXPECT_FLOAT_EQ(25.0f / 100, Vector("norvo_4LightAtten0")[0]); // the brighter light, range 10
    EXPECT_FLOAT_EQ(25.0f / 25, Vector("norvo_4LightAtten0")[1]);
    // With two lights, lanes 2 and 3 are unused. An unused lane gets a harmless attenuation of 1
    // and a black colour, so it adds no light even though the shader still computes it.
    EXPECT_EQ(1, Vector("norvo_4LightAtten0")[2]);
    EXPECT_EQ(0, Vector("norvo_LightColor2")[0]);
    EXPECT_EQ(0, Vector("_LightColor0")[0]); // no main light
}
