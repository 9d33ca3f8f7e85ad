// Light probes: the cell walk over inner and outer cells, the blend of the corners' coefficients, the
// renderer's remembered cell, the coefficient replacement and the checks a loaded set must pass.
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/CameraRendering/Lighting/LightProbes.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Runtime/CameraRendering/SceneTestRenderer.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Probes 0..3 at the corners of the unit tetrahedron, each with every coefficient equal to its index
// + 1. Cell 0 is that tetrahedron; cell 1 is the outer cell below its hull face z = 0, whose rays point
// straight down, so that t is the depth below the face (a quadratic with A = 0: t = -C / B = -z).
struct ProbeSet
{
    // Four positions call for four coefficient sets and four rays, and the cells may name only
    // probes 0..3 and cells 0..1; a set that breaks this is cleared by SetBakedData, as the
    // spoiled sets further down show.
    std::vector<Vector3f> positions{Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    std::vector<LightProbeCoefficients> coefficients;
    std::vector<Tetrahedron> cells;
    std::vector<Vector3f> rays{Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, 1)};

    ProbeSet()
    {
        // With all 27 coefficients of a probe equal, each blended value is the same sum w0 * 1 +
        // w1 * 2 + w2 * 3 + w3 * 4, so one expected number checks the whole array.
        for (int p = 0; p < 4; ++p)
        {
            LightProbeCoefficients c;
            for (float& value : c.sh)
                value = float(p + 1);
            coefficients.push_back(c);
        }
        // p - P3 = w0 (P0 - P3) + w1 (P1 - P3) + w2 (P2 - P3); inverted by hand for this tetrahedron.
        Tetrahedron inner = {{0, 1, 2, 3}, {-1, -1, -1, 1}, {{{-1, -1, -1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}}};
        // A fourth index of -2 marks an outer cell solved as a quadratic; -1 marks a cubic one.
        // Row 1 gives B = 1 and row 2 gives C = z, so a point at z = -2 has t = 2. Neighbour 3
        // leads back to cell 0, as that cell's neighbour 3, across from corner 3, leads here.
        Tetrahedron outer = {{0, 1, 2, -2}, {-1, -1, -1, 0}, {{{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}}};
        cells = {inner, outer};
    }
};

class LightProbesTest : public CameraTest
{
  protected:
    // The caller owns the result and must release it with DestroySingleObject. A set that fails
    // the checks does not fail here: the object comes back empty.
    LightProbes* Make(const ProbeSet& set = ProbeSet())
    {
        LightProbes* probes =
            static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        probes->SetBakedData(set.positions, set.coefficients, set.cells, set.rays);
        return probes;
    }

    struct Lookup
    {
        float sh[kLightProbeCoefficientCount];
        int cell;
        float w[4];
        float t = 0;
    };
    // The cell number goes in as the place to start and comes out as the cell found, or -1. The
    // default start of -1 names no cell, so a renderer passed along supplies its remembered one.
    static Lookup Find(const LightProbes& probes, const Vector3f& p, int start = -1, BaseRenderer* renderer = nullptr)
    {
        Lookup result;
        result.cell = start;
        probes.GetInterpolatedLightProbe(p, renderer, result.sh, result.cell, result.w, result.t);
        return result;
    }
};

// The start of 5 is deliberately not -1: an empty set must overwrite it, or the caller would keep
// the number of a cell that does not exist.
TEST_F(LightProbesTest, AnEmptySetGivesZeroCoefficientsNoCellAndZeroWeights)
{
    LightProbes* probes =
        static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const Lookup found = Find(*probes, Vector3f(1, 2, 3), 5);
    EXPECT_EQ(-1, found.cell);
    for (float w : found.w)
        EXPECT_EQ(0.0f, w);
    for (float c : found.sh)
        EXPECT_EQ(0.0f, c);
    DestroySingleObject(probes);
}

// In this tetrahedron the weights are simply 1 - x - y - z, x, y and z, so (0.1, 0.2, 0.3) gives
// 0.4, 0.1, 0.2, 0.3 and a blend of 0.4 + 0.2 + 0.6 + 1.2 = 2.4.
TEST_F(LightProbesTest, InnerPositionsBlendTheFourCornersWithTheirWeights)
{
    LightProbes* probes = Make();
    struct Case
    {
        Vector3f p;
        float w[4];
    };
    const Case cases[] = {
        {Vector3f(0.25f, 0.25f, 0.25f), {0.25f, 0.25f, 0.25f, 0.25f}},
        {Vector3f(0.1f, 0.2f, 0.3f), {0.4f, 0.1f, 0.2f, 0.3f}},
        // On the face shared with the outer cell: a zero weight is accepted by whichever cell is tried
        // first, with the same blend.
        {Vector3f(0.3f, 0.3f, 0), {0.4f, 0.3f, 0.3f, 0}},
    };
    for (const Case& c : cases)
    {
        // Start in the outer cell too: the walk moves inwards across the hull face.
        for (int start : {-1, 0, 1, 7})
        {
            const Lookup found = Find(*probes, c.p, start);
            // Only the point at z = 0 may stay in the outer cell, and only when the walk starts
            // there. The other points lie above the face and have to cross into cell 0.
            const int expectedCell = c.p.z == 0 && start == 1 ? 1 : 0;
            ASSERT_EQ(expectedCell, found.cell) << c.p.x << " " << c.p.y << " " << c.p.z << " from " << start;
            float expected = 0;
            for (int k = 0; k < 4; ++k)
            {
                EXPECT_NEAR(c.w[k], found.w[k], 1e-5f);
                expected += c.w[k] * float(k + 1);
            }
            for (float sh : found.sh)
                EXPECT_NEAR(expected, sh, 1e-5f);
        }
    }
    DestroySingleObject(probes);
}

// From cell 0 the weight of corner 3 is z = -2, the only negative one, so the walk leaves through
// neighbour 3 into cell 1. Sliding the face down by t = 2 leaves 1 - 0.2 - 0.5, 0.2 and 0.5 as
// weights, and the blend is 0.3 + 0.4 + 1.5 = 2.2.
TEST_F(LightProbesTest, BelowTheHullFaceTheOuterCellBlendsOnlyItsThreeProbes)
{
    LightProbes* probes = Make();
    const Lookup found = Find(*probes, Vector3f(0.2f, 0.5f, -2), 0);
    ASSERT_EQ(1, found.cell);
    EXPECT_NEAR(2.0f, found.t, 1e-5f);
    EXPECT_NEAR(0.3f, found.w[0], 1e-5f);
    EXPECT_NEAR(0.2f, found.w[1], 1e-5f);
    EXPECT_NEAR(0.5f, found.w[2], 1e-5f);
    EXPECT_EQ(0.0f, found.w[3]);
    EXPECT_NEAR(0.3f * 1 + 0.2f * 2 + 0.5f * 3, found.sh[0], 1e-5f);
    DestroySingleObject(probes);
}

TEST_F(LightProbesTest, OuterCellsSolveTheirCubicForT)
{
    struct Case
    {
        float b, c, t; // t^3 + b t + c = 0
    };
    // One real root, then three (1, 2 and -3: the trigonometric branch gives 2).
    const Case cases[] = {{1, -2, 1}, {-7, 6, 2}};
    for (const Case& c : cases)
    {
        ProbeSet set;
        set.cells[1].indices[3] = -1;
        // The rows hold the coefficients of t^2, t and 1. Only their constant column is filled, so
        // the roots do not depend on the position.
        set.cells[1].matrix = {{{0, 0, 0, 0}, {0, 0, 0, c.b}, {0, 0, 0, c.c}}};
        LightProbes* probes = Make(set);
        const Lookup found = Find(*probes, Vector3f(0.25f, 0.25f, -1), 1);
        EXPECT_EQ(1, found.cell);
        EXPECT_NEAR(c.t, found.t, 1e-4f);
        // The three rays are parallel, so moving the face along them does not change the weights:
        // w0 is 1 - 0.25 - 0.25 for either value of t.
        EXPECT_NEAR(0.5f, found.w[0], 1e-5f);
        DestroySingleObject(probes);
    }
}

// At x = -3 the weight of corner 1 is -3, the only negative one, and cell 0 has no neighbour on
// that side, so the walk runs off the set.
TEST_F(LightProbesTest, APositionOutsideEveryCellEndsWithZeroCoefficients)
{
    LightProbes* probes = Make();
    SceneTestRenderer renderer;
    renderer.m_LightProbeHint = 0;
    const Lookup found = Find(*probes, Vector3f(-3, 0.2f, 0.2f), -1, &renderer);
    EXPECT_EQ(-1, found.cell);
    for (float c : found.sh)
        EXPECT_EQ(0.0f, c);
    EXPECT_EQ(0, renderer.m_LightProbeHint); // a failed lookup leaves the remembered cell alone
    DestroySingleObject(probes);
}

// The remembered cell is both read and written: the first lookup stores 1, the second starts from
// it, and the third moves it back to 0.
TEST_F(LightProbesTest, ARendererStartsFromAndUpdatesItsRememberedCell)
{
    LightProbes* probes = Make();
    SceneTestRenderer renderer;
    EXPECT_EQ(1, Find(*probes, Vector3f(0.2f, 0.2f, -1), -1, &renderer).cell);
    EXPECT_EQ(1, renderer.m_LightProbeHint);
    // A start outside the cells takes the remembered one: the value stays that of the cell found.
    const Lookup again = Find(*probes, Vector3f(0.2f, 0.2f, -1.5f), -1, &renderer);
    EXPECT_EQ(1, again.cell);
    EXPECT_NEAR(1.5f, again.t, 1e-5f);
    // 42 is past the two cells, so it is treated like -1 and the walk starts from the remembered
    // cell 1, crossing the face to reach the point above it.
    EXPECT_EQ(0, Find(*probes, Vector3f(0.2f, 0.2f, 0.2f), 42, &renderer).cell);
    EXPECT_EQ(0, renderer.m_LightProbeHint);
    DestroySingleObject(probes);
}

TEST_F(LightProbesTest, SetCoefficientsNeedsExactly27FloatsPerProbe)
{
    LightProbes* probes = Make();
    std::vector<float> data(27 * 4, 9.0f);
    {
        LogCapture log;
        // 26 floats make 26 / 27 = 0 whole sets, which is the 0 in the message. The null pointer
        // below comes with the correct count, so it has to be refused for itself.
        EXPECT_FALSE(probes->SetCoefficients(data.data(), 26));
        EXPECT_TRUE(log.Contains("Number of coefficient sets (0) has to be equal to current light probe count (4)."));
        EXPECT_FALSE(probes->SetCoefficients(nullptr, 27 * 4));
    }
    // Neither refused call may have written anything: probe 0 still holds its original 1.
    EXPECT_EQ(1.0f, probes->GetCoefficients()[0].sh[0]);
    EXPECT_TRUE(probes->SetCoefficients(data.data(), int(data.size())));
    // Coefficient 26 of probe 3 is float 3 * 27 + 26 = 107, the last of the 108 passed in, so the
    // copy reached the end.
    EXPECT_EQ(9.0f, probes->GetCoefficients()[3].sh[26]);
    DestroySingleObject(probes);
}

TEST_F(LightProbesTest, SerializedFieldsRoundTripUnderTheirFileNames)
{
    LightProbes* probes = Make();
    TypeTree tree;
    GenerateTypeTree(*probes, tree);
    struct Node
    {
        const char* path;
        const char* type;
        int hideInEditor; // -1: not checked
    };
    const Node nodes[] = {
        {"bakedPositions", "vector", 1},
        {"bakedCoefficients", "vector", 0},
        {"bakedCoefficients.Array.data", "LightmapData", -1},
        {"bakedCoefficients.Array.data.sh[26]", "float", -1},
        {"tetrahedra", "vector", 1},
        {"tetrahedra.Array.data", "Tetrahedron", -1},
        {"tetrahedra.Array.data.neighbors[3]", "int", -1},
        {"tetrahedra.Array.data.matrix", "Matrix3x4f", -1},
        {"tetrahedra.Array.data.matrix.e23", "float", -1},
        {"hullRays", "vector", 1},
    };
    for (const Node& node : nodes)
    {
        const TypeTree* found = FindTypeTreeChild(tree, node.path);
        ASSERT_NE(nullptr, found) << node.path;
        // One side is made a std::string so that the characters are compared; two char pointers
        // would compare as addresses.
        EXPECT_EQ(node.type, std::string(found->m_Type.c_str())) << node.path;
        if (node.hideInEditor >= 0)
        {
            EXPECT_EQ(uint32_t(node.hideInEditor), found->m_MetaFlag & 1u) << node.path;
        }
    }
    const TypeTree* tetrahedron = FindTypeTreeChild(tree, "tetrahedra.Array.data");
    // Four indices and four neighbours of 4 bytes each, then twelve matrix floats: 16 + 16 + 48 =
    // 80, with no padding.
    EXPECT_EQ(80, tetrahedron->m_ByteSize);
    EXPECT_NE(0u, FindTypeTreeChild(tree, "hullRays.Array.data")->m_MetaFlag & 0x200000u);

    std::vector<uint8_t> bytes;
    WriteObjectToVector(*probes, bytes);
    LightProbes* copy =
        static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromVector(*copy, bytes);
    // Reading only fills the fields. The checks run on awaking, so the cells counted next have
    // also passed them.
    copy->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(2, copy->GetCellCount());
    EXPECT_EQ(-2, copy->GetTetrahedra()[1].indices[3]);
    EXPECT_EQ(1.0f, copy->GetTetrahedra()[1].matrix.e[2][2]);
    EXPECT_EQ(3.0f, copy->GetCoefficients()[2].sh[13]);
    EXPECT_EQ(-1.0f, copy->GetHullRays()[0].z);
    DestroySingleObject(copy);
    DestroySingleObject(probes);
}

// Each case breaks one rule of an otherwise good set. One bad index costs the whole set, probes
// included, rather than just the cell that holds it.
TEST_F(LightProbesTest, ASetWhoseIndicesOrSizesDoNotFitIsClearedWithAnError)
{
    struct Case
    {
        const char* name;
        void (*spoil)(ProbeSet&);
        const char* message;
    };
    const Case cases[] = {
        {"corner past the probes", [](ProbeSet& s) { s.cells[0].indices[2] = 4; }, "refers to probe 4 of 4"},
        {"negative inner corner", [](ProbeSet& s) { s.cells[1].indices[0] = -1; }, "refers to probe -1 of 4"},
        {"neighbour past the cells", [](ProbeSet& s) { s.cells[0].neighbors[0] = 2; }, "neighbour 2 of 2"},
        {"neighbour below -1", [](ProbeSet& s) { s.cells[1].neighbors[3] = -2; }, "neighbour -2 of 2"},
        {"coefficients missing", [](ProbeSet& s) { s.coefficients.pop_back(); }, "3 coefficient sets for 4 probes"},
        {"hull rays missing", [](ProbeSet& s) { s.rays.resize(2); }, "2 hull rays for 4 probes"},
    };
    for (const Case& c : cases)
    {
        ProbeSet set;
        c.spoil(set);
        // The capture must be open before Make, since the error is logged while the baked data is
        // being set.
        LogCapture log;
        LightProbes* probes = Make(set);
        EXPECT_TRUE(log.Contains(c.message)) << c.name;
        EXPECT_TRUE(log.Contains("were cleared")) << c.name;
        EXPECT_EQ(0, probes->GetProbeCount()) << c.name;
        EXPECT_EQ(0, probes->GetCellCount()) << c.name;
        EXPECT_TRUE(probes->GetCoefficients().empty() && probes->GetHullRays().empty()) << c.name;
        // The position lies inside the tetrahedron and cell 0 would have been a good start, so -1
        // shows that lookups no longer see any old cell.
        EXPECT_EQ(-1, Find(*probes, Vector3f(0.2f, 0.2f, 0.2f), 0).cell) << c.name;
        DestroySingleObject(probes);
    }
}

TEST_F(LightProbesTest, AFileWithABadCellIsClearedWhenItAwakes)
{
    ProbeSet set;
    LightProbes* good = Make(set);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*good, bytes);
    // Cell 0 streams as its corners 0..3 and its neighbours -1, -1, -1, 1: point the last one past the
    // cells.
    const int32_t pattern[] = {0, 1, 2, 3, -1, -1, -1, 1};
    // The search moves one byte at a time, so it assumes nothing about the offset or alignment of
    // the cells in the stream.
    size_t at = 0;
    for (; at + sizeof(pattern) <= bytes.size(); ++at)
        if (std::memcmp(bytes.data() + at, pattern, sizeof(pattern)) == 0)
            break;
    // Without a match the loop ends with the pattern reaching past the buffer, and the test stops
    // here before writing out of bounds. A real match is followed by the cell's matrix, so the
    // strict comparison holds.
    ASSERT_LT(at + sizeof(pattern), bytes.size());
    const int32_t spoiled = 9;
    std::memcpy(bytes.data() + at + 7 * sizeof(int32_t), &spoiled, sizeof(spoiled));

    LightProbes* loaded =
        static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromVector(*loaded, bytes);
    // The bad neighbour survives the read with both cells in place; only AwakeFromLoad rejects it.
    EXPECT_EQ(2, loaded->GetCellCount());
    LogCapture log;
    loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(log.Contains("neighbour 9 of 2"));
    EXPECT_EQ(0, loaded->GetCellCount());
    DestroySingleObject(loaded);
    DestroySingleObject(good);
}
} // namespace
