// The forward loop's pure decisions: which passes run for an object, the two sort orders and when
// consecutive passes share a batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/ForwardRenderLoop.h"
#include "Runtime/Shading/PassLightMode.h"

using namespace ShaderKit;

// Each row of the table gives one combination of pass mode and object state with the expected
// answer, so a new rule can be covered by adding a row.
TEST(ForwardPassSuitability, LightModesByFallbackLightmapAndExtraLights)
{
    struct Case
    {
        int mode;
        bool lightmapped, rgbm, fallback, extraLights, suitable;
    };
    // In the fallback the three vertex modes exclude each other: Vertex runs for objects without a
    // lightmap, VertexLM for lightmapped ones without RGBM, and VertexLMRGBM for lightmapped ones
    // with it. ForwardBase is the reverse case, running outside the fallback and not in it.
    const Case cases[] = {
        {kLightModeAlways, false, false, false, false, true},
        {kLightModeForwardBase, false, false, false, false, true},
        {kLightModeForwardAdd, false, false, false, false, false}, // no additional pixel light
        {kLightModeForwardAdd, false, false, false, true, true},
        {kLightModeVertex, false, false, false, false, false}, // vertex passes only in the fallback
        {kLightModeVertex, false, false, true, false, true},
        {kLightModeVertex, true, false, true, false, false},
        {kLightModeVertexLM, true, false, true, false, true},
        {kLightModeVertexLM, true, true, true, false, false},
        {kLightModeVertexLMRGBM, true, true, true, false, true},
        {kLightModeVertexLMRGBM, true, false, true, false, false},
        {kLightModeForwardBase, false, false, true, false, false},
        {kLightModeShadowCaster, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " lightmapped " << c.lightmapped << " rgbm " << c.rgbm
                                        << " fallback " << c.fallback);
        // The first two arguments are what the quality level offers for soft vegetation and what
        // the pass asks for. Both are 0 here, so they have no influence on the table's results.
        EXPECT_EQ(c.suitable, IsForwardPassSuitable(0, 0, c.mode, c.lightmapped, c.rgbm, c.fallback, c.extraLights));
    }
    // A pass that needs soft vegetation runs only when the quality level has it.
    EXPECT_FALSE(IsForwardPassSuitable(0, 1, kLightModeAlways, false, false, false, false));
    EXPECT_TRUE(IsForwardPassSuitable(1, 1, kLightModeAlways, false, false, false, false));
}

namespace
{
// Each case's two objects differ only in the fields the case names; the result is whether a sorts first.
struct OrderCase
{
    const char* what;
    // Changes the two objects or their pass infos in place. What it leaves alone stays equal on
    // both sides, so the comparison moves on to the fields it did set.
    void (*vary)(RenderObjectData& a, RenderObjectData& b, uint32_t& infoA, uint32_t& infoB);
    bool opaqueAFirst;
    bool transparentAFirst;
};

// Builds a queue of two default objects, lets the case change them and compares one pass of each.
// Object a has index 0 and b has index 1, so when nothing else differs a sorts first by its index.
bool Less(bool opaque, const OrderCase& c)
{
    RenderObjectQueue queue(2);
    // Both passes start as a first pass with pass index 0; a case that is about passes overwrites
    // these values.
    uint32_t infoA = kForwardPassFirst, infoB = kForwardPassFirst;
    c.vary(queue[0], queue[1], infoA, infoB);
    // An entry holds just the object's index and the pass info, which is why the comparison needs
    // the queue to look up the other keys.
    const ForwardPassEntry a{0, infoA}, b{1, infoB};
    return opaque ? ForwardOpaqueLess(queue, a, b) : ForwardTransparentLess(queue, a, b);
}
} // namespace

TEST(ForwardPassOrder, OpaqueAndTransparentTables)
{
    // Several rows set a weaker key against the one they test. In the first, a has the lower
    // sorting layer but the higher queue, 3000 against 2000, so a comes first only if the layer is
    // compared before the queue. In the static batch row with material slots, slot 1 against 0
    // would put b first, but equal batch indices make the slot irrelevant and the object index
    // decides for a. Custom sort order runs in opposite directions: the larger value leads among
    // opaque objects and the smaller among transparent ones.
    const OrderCase cases[] = {
        {"sorting layer first",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.sortingLayer = -1, b.sortingLayer = 0, a.queueIndex = 3000, b.queueIndex = 2000; },
         true, true},
        {"order in layer before queue",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.sortingOrder = 1, b.sortingOrder = 2, a.queueIndex = 3000, b.queueIndex = 2000; },
         true, true},
        {"queue",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.queueIndex = 2000, b.queueIndex = 2001, a.sortDistance = 5, b.sortDistance = -5; },
         true, true},
        // Opaque: nearer first (larger key); transparent: farther first (smaller key).
        {"distance",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.sortDistance = -1, b.sortDistance = -9; },
         true, false},
        // Opaque puts first passes ahead of distance; transparent keeps distance ahead of them.
        {"first pass against distance",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t& ia, uint32_t& ib)
         { ia = kForwardPassFirst, ib = 0, a.sortDistance = -9, b.sortDistance = -1; },
         true, true},
        {"first pass against farther",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t& ia, uint32_t& ib)
         { ia = kForwardPassFirst, ib = 0, a.sortDistance = -1, b.sortDistance = -9; },
         true, false},
        {"lightmap",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.lightmapIndex = 3, b.lightmapIndex = 1; },
         false, false},
        {"static batch descending",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.staticBatchIndex = 2, b.staticBatchIndex = 1; },
         true, true},
        {"material slot without static batch",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.sourceMaterialIndex = 1, b.sourceMaterialIndex = 0; },
         false, false},
        {"material slot ignored in a static batch",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.staticBatchIndex = b.staticBatchIndex = 4, a.sourceMaterialIndex = 1, b.sourceMaterialIndex = 0; },
         true, true},
        {"pass index",
         [](RenderObjectData&, RenderObjectData&, uint32_t& ia, uint32_t& ib)
         { ia = kForwardPassFirst | 1, ib = kForwardPassFirst | 0; },
         false, false},
        {"custom sort order",
         [](RenderObjectData& a, RenderObjectData& b, uint32_t&, uint32_t&)
         { a.customSortOrder = 2, b.customSortOrder = 1; },
         true, false},
        {"object index last", [](RenderObjectData&, RenderObjectData&, uint32_t&, uint32_t&) {}, true, true},
    };
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.opaqueAFirst, Less(true, c));
        EXPECT_EQ(c.transparentAFirst, Less(false, c));
    }
}

// Sorts the same twelve passes from two opposite starting orders and expects the same sequence.
// std::sort does not keep equal elements in their input order, so the results are sure to agree
// only if the comparison tells every two passes apart.
TEST(ForwardPassOrder, SortingIsTotalSoEveryOrderOfInputAgrees)
{
    RenderObjectQueue queue(6);
    for (size_t i = 0; i < queue.size(); ++i)
    {
        // Queue and distance together differ for each of the six objects; object 4, for example,
        // gets queue 2000 and distance 1.
        queue[i].queueIndex = int16_t(2000 + int(i % 2));
        queue[i].sortDistance = float(i % 3);
    }
    std::vector<ForwardPassEntry> passes;
    // Each object has pass 0 with the first-pass flag and pass 1 without it, so its two entries
    // differ in both the flag and the pass index.
    for (int i = 0; i < 6; ++i)
        for (uint32_t p = 0; p < 2; ++p)
            passes.push_back({i, p | (p == 0 ? uint32_t(kForwardPassFirst) : 0u)});
    // The queue is captured by reference, since the entries are just indices into it; it must stay
    // unchanged and alive while sorting.
    auto less = [&queue](const ForwardPassEntry& a, const ForwardPassEntry& b)
    { return ForwardOpaqueLess(queue, a, b); };
    std::vector<ForwardPassEntry> sorted = passes;
    std::sort(sorted.begin(), sorted.end(), less);
    std::vector<ForwardPassEntry> reversed(passes.rbegin(), passes.rend());
    std::sort(reversed.begin(), reversed.end(), less);
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        EXPECT_EQ(sorted[i].objectIndex, reversed[i].objectIndex);
        EXPECT_EQ(sorted[i].info, reversed[i].info);
    }
}

// Starts from two equal states and changes one thing at a time. A false match would draw an object
// with the light, fade or lightmap values of another.
TEST(ForwardDrawStates, EqualStatesBatchWithinTheirTolerances)
{
    ForwardLightsBlock lightsA = {}, lightsB = {};
    lightsA.lastPixelLightFade = lightsB.lastPixelLightFade = 1;
    lightsA.lastVertexLightFade = lightsB.lastVertexLightFade = 1;
    ForwardDrawState a;
    a.rendererType = 4;
    a.lightMode = kLightModeAlways;
    a.lights = &lightsA;
    a.lodFade = 0.5f;
    ForwardDrawState b = a;
    // The blocks hold the same values at different addresses, so the states match only if the
    // contents are compared and not the pointers.
    b.lights = &lightsB;
    EXPECT_TRUE(ForwardDrawStatesEqual(a, b)) << "equal blocks at other addresses";

    // 0.55 against 0.5 is within the tolerance and 0.57 is not, which places the limit between
    // 0.05 and 0.07.
    b.lodFade = 0.55f;
    EXPECT_TRUE(ForwardDrawStatesEqual(a, b)) << "LOD fades 0.05 apart still batch";
    b.lodFade = 0.57f;
    EXPECT_FALSE(ForwardDrawStatesEqual(a, b)) << "0.07 apart they do not";

    // Copying a also copies its pointer to lightsA, so b has to be pointed at lightsB again before
    // that block is changed. Otherwise both states would share one block and the change would not
    // show.
    b = a;
    b.lights = &lightsB;
    lightsB.sh[4] = 0.25f;
    EXPECT_FALSE(ForwardDrawStatesEqual(a, b)) << "other ambient";
    // The ambient value is put back first, so the next mismatch can come only from the lightmap
    // offset.
    lightsB.sh[4] = 0;
    b.lightmapST[2] = 0.5f;
    EXPECT_FALSE(ForwardDrawStatesEqual(a, b)) << "other lightmap offset";
    b = a;
    b.lights = nullptr;
    EXPECT_FALSE(ForwardDrawStatesEqual(a, b)) << "a state without a lights block batches with nothing";
    EXPECT_TRUE(ForwardDrawStatesEqual(a, a));
}
