// The shadow keywords a receiving pass is drawn with, and the shadow map's early refusals.
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"

#include "Runtime/CameraRendering/Lighting/ActiveLights.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Shadows/ShadowCasters.h"
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"
#include "Runtime/CameraRendering/Shadows/ShadowMapRender.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"

#include <string>

namespace
{
class ShadowKeywords : public LightingTest
{
  protected:
    void TearDown() override
    {
        GetGraphicsCaps() = saved;
        ResetShadowKeywords();
        LightingTest::TearDown();
    }
    // The seven keywords as on/off letters, in the order OFF DEPTH SCREEN CUBE SOFT SPLIT NATIVE.
    static std::string KeywordStates()
    {
        static const char* const names[] = {"SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
                                            "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};
        std::string states;
        for (const char* name : names)
            states += Keyword(name) ? '1' : '0';
        return states;
    }

    GraphicsCaps saved = GetGraphicsCaps();
};
} // namespace

TEST_F(ShadowKeywords, ExactlyOneShadowKindWithItsModifiers)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasNativeShadowMap = 1;
    caps.preferDepthForSpotShadows = 1;
    struct Case
    {
        int type, shadowType;
        bool screen, soft;
        const char* expected;
    };
    const Case cases[] = {
        {Light::kDirectional, 2, true, true, "0010101"},   // screen-space, soft, native comparison
        {Light::kDirectional, 2, false, false, "0100001"}, // soft refused: hard
        {Light::kPoint, 1, false, true, "0001000"},        // cube maps are never native
        {Light::kSpot, 1, false, false, "0100000"},        // this device prefers depth maps for spots
    };
    for (const Case& c : cases)
    {
        ResetShadowKeywords();
        EXPECT_EQ("1000000", KeywordStates());
        SetShadowKeywords(c.type, c.shadowType, c.screen, c.soft);
        EXPECT_EQ(c.expected, KeywordStates()) << c.type << " " << c.shadowType;
    }
    caps.preferDepthForSpotShadows = 0;
    SetShadowKeywords(Light::kSpot, 1, false, false);
    EXPECT_EQ("0100001", KeywordStates());
}

TEST_F(ShadowKeywords, NoMapForEmptyReceiversInvalidDataOrACubeMapTheDeviceCannotDraw)
{
    Light* light = MakeLight(Light::kPoint);
    light->SetShadows(1);
    ActiveLight active;
    active.light = light;
    ShadowCullData data;
    data.valid = true;
    Matrix4x4f matrices[4];
    EXPECT_EQ(nullptr, RenderShadowMap(data, active, MinMaxAABB(), true, matrices));
    const MinMaxAABB receivers(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));
    data.valid = false;
    EXPECT_EQ(nullptr, RenderShadowMap(data, active, receivers, true, matrices));
    data.valid = true;
    GetGraphicsCaps().hasRenderToCubemap = 0;
    EXPECT_EQ(nullptr, RenderShadowMap(data, active, receivers, true, matrices));
}

TEST_F(ShadowKeywords, OnlySoftOrCascadedHardwareComparedMapsFilterTheirComparisons)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const int kShadowMap = 3, kDepth = 1;
    const struct
    {
        int format, shadowType;
        bool cascades, noFiltering, filtered;
    } cases[] = {
        {kShadowMap, 2, false, false, true},  // soft
        {kShadowMap, 1, false, false, false}, // hard, no cascades
        {kShadowMap, 1, true, false, true},   // hard with cascades
        {kShadowMap, 2, false, true, false},  // the device forbids filtered comparisons
        {kDepth, 2, true, false, false},      // compared in the shader
    };
    for (const auto& c : cases)
    {
        caps.hasShadowCascades = c.cascades;
        caps.noFilteredShadowCompare = c.noFiltering;
        EXPECT_EQ(c.filtered, ShadowMapUsesCompareFiltering(c.format, c.shadowType))
            << c.format << " " << c.shadowType << " " << c.cascades << " " << c.noFiltering;
    }
}

namespace
{
// The cube -1..1 as the frustum planes: left, right, bottom, top, near (z = -1), far (z = 1).
ShadowCullData CubeFrustum()
{
    ShadowCullData data;
    const Vector3f normals[6] = {Vector3f(1, 0, 0),  Vector3f(-1, 0, 0), Vector3f(0, 1, 0),
                                 Vector3f(0, -1, 0), Vector3f(0, 0, 1),  Vector3f(0, 0, -1)};
    for (int i = 0; i < 6; ++i)
        data.shadowCullPlanes[i] = Plane{normals[i], 1};
    return data;
}

bool InsideAll(const Plane* planes, int count, const Vector3f& point)
{
    for (int i = 0; i < count; ++i)
        if (planes[i].GetDistanceToPoint(point) < -1e-4f)
            return false;
    return true;
}
} // namespace

TEST_F(ShadowKeywords, CasterPlanesCloseTheFrustumAroundTheLightThroughItsSilhouetteEdges)
{
    const ShadowCullData data = CubeFrustum();
    Plane planes[10];

    // A point light beyond the far face: five faces plus the four planes through the far face's edges.
    const int beyond = CalculateShadowCasterPlanes(data, *MakeLight(Light::kPoint, Vector3f(0, 0, 5)), planes);
    EXPECT_EQ(9, beyond);
    EXPECT_TRUE(InsideAll(planes, beyond, Vector3f(0, 0, 3))) << "between the frustum and the light";
    EXPECT_TRUE(InsideAll(planes, beyond, Vector3f(0.4f, 0.4f, 2.5f)));
    EXPECT_FALSE(InsideAll(planes, beyond, Vector3f(0.9f, 0, 4))) << "beside the light's cone onto the frustum";
    EXPECT_FALSE(InsideAll(planes, beyond, Vector3f(0, 0, 6))) << "behind the light";

    // Inside the frustum: the six faces and nothing else.
    EXPECT_EQ(6, CalculateShadowCasterPlanes(data, *MakeLight(Light::kPoint, Vector3f(0, 0, 0)), planes));
    // Almost on the far face: the face is kept, but no edge plane is made from it.
    EXPECT_EQ(6, CalculateShadowCasterPlanes(data, *MakeLight(Light::kPoint, Vector3f(0, 0, 1.005f)), planes));

    // A directional light shining along +z: its casters lie towards -z, inside the side faces.
    const int directional = CalculateShadowCasterPlanes(data, *MakeLight(Light::kDirectional), planes);
    EXPECT_EQ(5, directional);
    EXPECT_TRUE(InsideAll(planes, directional, Vector3f(0, 0, -10)));
    EXPECT_FALSE(InsideAll(planes, directional, Vector3f(2, 0, -10)));
    EXPECT_FALSE(InsideAll(planes, directional, Vector3f(0, 0, 2))) << "beyond the far face";
}

TEST(CascadeCasterCulling, TheStableFitDropsCastersBesideTheSplitSphereButNotAlongTheLight)
{
    AABB boxes[3];
    boxes[0] = AABB(Vector3f(0, 0, 50), Vector3f(0.5f, 0.5f, 0.5f));   // far along the light: in
    boxes[1] = AABB(Vector3f(3, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));    // 3 > 2 + 0.87 across it: out
    boxes[2] = AABB(Vector3f(2.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)); // touches the sphere: in
    for (const bool stableFit : {true, false})
    {
        ShadowCasterList list;
        for (const AABB& box : boxes)
        {
            ShadowCaster caster;
            caster.box = &box;
            caster.cascadeMask = 3;
            list.casters.push_back(caster);
        }
        CullCascadeCasters(list, 0, Vector3f(0, 0, 0), 4, Vector3f(0, 0, 1), stableFit);
        EXPECT_EQ(3u, list.casters[0].cascadeMask) << stableFit;
        EXPECT_EQ(stableFit ? 2u : 3u, list.casters[1].cascadeMask) << "only the split's own bit";
        EXPECT_EQ(3u, list.casters[2].cascadeMask) << stableFit;
    }
}
