// The stencil tags of the light pre-pass path: the light-layer table, the base pass's references,
// the masks each light draw tests them with, and which geometry a light is drawn with.
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/PrePass/PrePassStencil.h"
#include "Runtime/GfxDevices/GfxDeviceStates.h"

namespace
{
uint32_t Without(std::initializer_list<int> layers)
{
    uint32_t mask = ~0u;
    for (int layer : layers)
        mask &= ~(1u << layer);
    return mask;
}

// What a light draw's compare-equal test lets through for a pixel's tag.
bool Lights(const LightStencilDraw& draw, uint32_t tag)
{
    return (draw.ref & draw.readMask) == (tag & draw.readMask);
}
} // namespace

TEST(LightLayerTable, TheFirstExcludedLayersGetBitsThreeTwoOneInLayerOrder)
{
    // One light leaves out layer 5, another layers 1 and 3; a light with an empty mask counts not.
    const LightLayerTable table = BuildLightLayerTable({Without({5}), Without({1, 3}), 0u, ~0u});
    EXPECT_EQ((1u << 1) | (1u << 3) | (1u << 5), table.excludedLayers);
    EXPECT_EQ(3, table.excludedCount);
    EXPECT_EQ(3, table.bitIndex[1]);
    EXPECT_EQ(2, table.bitIndex[3]);
    EXPECT_EQ(1, table.bitIndex[5]);
    EXPECT_EQ(-1, table.bitIndex[0]);
    EXPECT_EQ(8u, table.LayerBit(1));
    EXPECT_EQ(0u, table.LayerBit(0));
    EXPECT_EQ(0u, table.LayerBit(32));
    // Each light is kept off the tagged layers it leaves out, and only those.
    EXPECT_EQ(2u, table.ExcludedBits(Without({5})));
    EXPECT_EQ(8u | 4u, table.ExcludedBits(Without({1, 3})));
    EXPECT_EQ(0u, table.ExcludedBits(~0u));
}

TEST(LightLayerTable, LayersPastTheFourthExcludedGetNoBitAndNoLightsExcludeNothing)
{
    const LightLayerTable table = BuildLightLayerTable({Without({2, 4, 6, 8, 10})});
    EXPECT_EQ(5, table.excludedCount);
    EXPECT_EQ(0, table.bitIndex[8]);
    EXPECT_EQ(-1, table.bitIndex[10]);
    EXPECT_EQ(0u, table.LayerBit(10));
    EXPECT_EQ(15u, table.ExcludedBits(Without({2, 4, 6, 8, 10})));

    const LightLayerTable none = BuildLightLayerTable({});
    EXPECT_EQ(0u, none.excludedLayers);
    EXPECT_EQ(0, none.excludedCount);
}

TEST(PrePassStencil, BaseReferencesTagCoverageLightmapsAndShadowRange)
{
    EXPECT_EQ(0xC0u, PrePassBaseStencilRef(false, true));
    EXPECT_EQ(0x80u, PrePassBaseStencilRef(true, true));
    EXPECT_EQ(0xE0u, PrePassBaseStencilRef(false, false));
    EXPECT_EQ(0xA0u, PrePassBaseStencilRef(true, false));
    EXPECT_EQ(0u, PrePassBaseStencilRef(false, false) & kPrePassStencilVolumeMark);
}

TEST(PrePassStencil, LightDrawsByLightmappingMode)
{
    struct Case
    {
        int mode;
        bool dual;
        int draws;
        LightStencilDraw expected[2];
    };
    const Case cases[] = {
        {0, false, 1, {{0x80, 0x80 | 2}, {}}},
        {0, true, 1, {{0x80, 0x80 | 2}, {}}},
        {1, false, 1, {{0xC0, 0xC0 | 2}, {}}},
        {1, true, 2, {{0xC0, 0xC0 | 2}, {0x80, 0xE0 | 2}}},
        {2, false, 2, {{0xC0, 0xC0 | 2}, {0x80, 0xE0 | 2}}},
    };
    for (const Case& c : cases)
    {
        LightStencilDraw draws[2] = {};
        ASSERT_EQ(c.draws, PlanLightStencilDraws(c.mode, c.dual, 2, draws)) << c.mode << " " << c.dual;
        for (int i = 0; i < c.draws; ++i)
        {
            EXPECT_EQ(c.expected[i].ref, draws[i].ref) << c.mode << " draw " << i;
            EXPECT_EQ(c.expected[i].readMask, draws[i].readMask) << c.mode << " draw " << i;
        }
    }
}

TEST(PrePassStencil, ADualLightmapLightReachesObjectsBeyondTheShadowDistanceOnlyWhenNotLightmapped)
{
    LightStencilDraw draws[2];
    ASSERT_EQ(2, PlanLightStencilDraws(1, true, 0, draws));
    const auto lit = [&](uint32_t tag) { return Lights(draws[0], tag) || Lights(draws[1], tag); };
    EXPECT_TRUE(lit(PrePassBaseStencilRef(false, false))); // real-time object, far
    EXPECT_FALSE(lit(PrePassBaseStencilRef(true, false))); // lightmapped, far: its far lightmap has the light
    EXPECT_TRUE(lit(PrePassBaseStencilRef(true, true)));   // lightmapped, near
    EXPECT_TRUE(lit(PrePassBaseStencilRef(false, true)));
    EXPECT_FALSE(lit(0)); // no pre-pass object
    // A real-time-only light lights every covered pixel but those of a layer it leaves out.
    ASSERT_EQ(1, PlanLightStencilDraws(0, false, 4, draws));
    EXPECT_TRUE(Lights(draws[0], PrePassBaseStencilRef(true, false) | 8));
    EXPECT_FALSE(Lights(draws[0], PrePassBaseStencilRef(false, true) | 4));
}

TEST(PrePassStencil, LightGeometryByTheVolumesReachOfTheClipPlanes)
{
    struct Case
    {
        int type;
        bool nearPlane, farPlane;
        LightGeometryMode geometry;
        bool marks;
    };
    const Case cases[] = {
        {Light::kDirectional, false, false, kLightAsQuad, false},
        {Light::kArea, false, false, kLightAsQuad, false},
        {Light::kPoint, true, true, kLightAsQuad, false},
        {Light::kPoint, true, false, kLightVolumeReachesNear, false},
        {Light::kPoint, false, true, kLightVolumeOutside, false},
        {Light::kSpot, false, false, kLightVolumeOutside, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.geometry, ChooseLightGeometry(c.type, c.nearPlane, c.farPlane))
            << c.type << c.nearPlane << c.farPlane;
        EXPECT_EQ(c.marks, LightUsesVolumeMarks(c.type, 0, c.nearPlane, c.farPlane)) << c.type;
    }
    EXPECT_FALSE(LightUsesVolumeMarks(Light::kSpot, 1, false, false)); // baked lights draw without marks

    // The near plane cuts the volume: its back faces, where they lie behind the surface.
    const LightDepthState inside = LightDrawDepthState(ChooseLightGeometry(Light::kPoint, true, false));
    EXPECT_EQ(kFuncGreater, inside.depthFunc);
    EXPECT_EQ(kCullFront, inside.cullMode);
    for (LightGeometryMode mode : {kLightAsQuad, kLightVolumeOutside})
    {
        EXPECT_EQ(kFuncLEqual, LightDrawDepthState(mode).depthFunc);
        EXPECT_EQ(kCullBack, LightDrawDepthState(mode).cullMode);
    }
}
