/*
 * Checks how legacy particles are prepared for drawing: the texture frame chosen by age, the
 * corners of the quads, the depth order, and the bounds and visibility taken from an emitter. The
 * frame, quad, sorting and tail tests pass hand-made particles straight to free functions, while
 * the tile tests need a renderer on its own object. The renderable test joins an emitter and a
 * renderer on one object, where a change shows up after a legacy frame and then the pending
 * renderer list have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticleQuads.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/ParticleRenderer.h"
#include "Tests/Runtime/ParticleSystems/Legacy/LegacyParticleTestFixture.h"

namespace
{
class LegacyRendererTest : public LegacyParticleTest
{
  protected:
    ParticleRenderer* MakeRenderer()
    {
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Drawn", "Transform", "ParticleRenderer", nullptr);
        return gameObject->QueryComponent<ParticleRenderer>();
    }

    // Quads of the particles with a perspective view 10 wide at a far plane of 10 (the camera at the
    // origin looking down −z, so view space is world space).
    static std::vector<LegacyQuadVertex> Quads(const ParticleArray& particles, LegacyQuadSettings settings)
    {
        // The settings come in by value, so the caller's copy keeps its own view and can be
        // changed and passed again.
        settings.farViewportWidth = 10;
        settings.farClip = 10;
        std::vector<LegacyQuadVertex> vertices(4 * particles.size());
        WriteLegacyParticleQuads(particles, settings, vertices.data());
        return vertices;
    }
};

void ExpectRect(const Rectf& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(LegacyRendererTest, TilesBuildRowMajorFramesFromTheTop)
{
    ParticleRenderer* renderer = MakeRenderer();
    EXPECT_EQ(renderer->GetUVFrameCount(), 0); // one tile: the whole texture
    renderer->SetUVAnimationXTile(4);
    renderer->SetUVAnimationYTile(2);
    ASSERT_EQ(renderer->GetUVFrameCount(), 8);
    // Four columns by two rows make tiles 0.25 wide and 0.5 high. Texture y grows upwards, so
    // frame 0 starts at y = 0.5; frame 5 is row 1, column 1, hence (0.25, 0).
    ExpectRect(renderer->GetUVFrames()[0], 0, 0.5f, 0.25f, 0.5f);
    ExpectRect(renderer->GetUVFrames()[5], 0.25f, 0, 0.25f, 0.5f);
    // A tile count below 1 is raised to 1, so the grid cannot become empty or negative.
    renderer->SetUVAnimationXTile(-3);
    EXPECT_EQ(renderer->GetUVAnimationXTile(), 1);
}

TEST_F(LegacyRendererTest, FramesAdvanceWithAgeAndCycle)
{
    struct Case
    {
        float energy, startEnergy, frames;
        int frameCount, expected;
    };
    // The frame is the elapsed share of the life times frames, cut to an integer and wrapped by
    // frameCount. Energy 0.1 of 1 gives 0.9 × 4 = 3.6, so 3, which wraps to 0 with three
    // rectangles. A start energy of 0 has no share to compute and gives frame 0.
    const Case cases[] = {
        {1, 1, 4, 4, 0},                         // at birth
        {1, 0, 4, 4, 0},                         // no start energy
        {0.5f, 1, 8, 4, 0},                      // two cycles of four, half way: 4 mod 4
        {0.25f, 1, 4, 4, 3}, {0.1f, 1, 4, 3, 0}, // three custom rectangles: 3 mod 3
    };
    for (const Case& c : cases)
    {
        const Particle p = MakeParticle(Vector3f(0, 0, 0), Vector3f(0, 0, 0), c.energy, c.startEnergy);
        EXPECT_EQ(LegacyParticleFrame(p, c.frames, c.frameCount), c.expected) << c.energy << " " << c.frames;
    }
}

TEST_F(LegacyRendererTest, CustomRectanglesReplaceTheGridUntilTheNextTileChange)
{
    ParticleRenderer* renderer = MakeRenderer();
    const Rectf rects[3] = {Rectf(0, 0, 0.5f, 0.5f), Rectf(0.5f, 0, 0.5f, 0.5f), Rectf(0, 0.5f, 1, 0.5f)};
    renderer->SetUVRects(rects, 3);
    ASSERT_EQ(renderer->GetUVFrameCount(), 3);
    ExpectRect(renderer->GetUVFrames()[2], 0, 0.5f, 1, 0.5f);
    // Changing one tile count rebuilds the grid and drops the custom rectangles: 2 columns by the
    // untouched single row give 2 frames.
    renderer->SetUVAnimationXTile(2);
    EXPECT_EQ(renderer->GetUVFrameCount(), 2);
}

TEST_F(LegacyRendererTest, ABillboardIsASquareOfItsSizeAndAZeroLimitMakesAPoint)
{
    ParticleArray particles(1, MakeParticle(Vector3f(1, 2, -5), Vector3f(0, 0, 0), 1, 1, 0.5f));
    LegacyQuadSettings settings;
    const std::vector<LegacyQuadVertex> quad = Quads(particles, settings);
    // Half of size 0.5 is 0.25, so corner 0 is the upper left (1 − 0.25, 2 + 0.25) and corner 2
    // the lower right (1 + 0.25, 2 − 0.25).
    EXPECT_FLOAT_EQ(quad[0].position.x, 0.75f);
    EXPECT_FLOAT_EQ(quad[0].position.y, 2.25f);
    EXPECT_FLOAT_EQ(quad[2].position.x, 1.25f);
    EXPECT_FLOAT_EQ(quad[2].position.y, 1.75f);
    EXPECT_EQ(quad[0].uv.y, 1.0f);
    EXPECT_EQ(quad[1].normal, Vector3f(0, 0, 1));

    // With a limit of 0 the four corners collapse onto the centre, but the quad is still written.
    settings.maxParticleSize = 0;
    for (const LegacyQuadVertex& v : Quads(particles, settings))
        EXPECT_EQ(v.position, Vector3f(1, 2, -5));
}

TEST_F(LegacyRendererTest, LeadingStretchWithoutVelocityIsAVerticalLine)
{
    ParticleArray particles(1, MakeParticle(Vector3f(0, 0, -5), Vector3f(0, 0, 0), 1, 1, 0.5f));
    LegacyQuadSettings settings;
    // Without a velocity there is no direction to stretch along. The quad loses its width and
    // keeps its size of 0.5 as height, from corner 3 up to corner 0.
    settings.mode = kLegacyLeadingStretch;
    const std::vector<LegacyQuadVertex> quad = Quads(particles, settings);
    for (const LegacyQuadVertex& v : quad)
        EXPECT_FLOAT_EQ(v.position.x, 0.0f);
    EXPECT_FLOAT_EQ(quad[0].position.y - quad[3].position.y, 0.5f);
}

TEST_F(LegacyRendererTest, DepthSortingLeavesAscendingViewDepthAndKeepsTies)
{
    // x holds each particle's original index, so the order after sorting can be read from it. The
    // view looks down −z, so ascending depth puts the farthest first: the two at −3 (1, 3), then
    // −2 (2), then −1 (0, 4).
    ParticleArray particles;
    const float depths[] = {-1, -3, -2, -3, -1};
    for (int i = 0; i < 5; ++i)
        particles.push_back(MakeParticle(Vector3f(float(i), 0, depths[i]), Vector3f(0, 0, 0), 1, 1));
    SortLegacyParticlesByDepth(particles, Matrix4x4f());
    const float x[] = {1, 3, 2, 0, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(particles[size_t(i)].position.x, x[i]) << i;
}

TEST_F(LegacyRendererTest, AReversedOrderPastTheSwapBudgetSortsTheSame)
{
    ParticleArray particles;
    // The integer division i / 2 makes 1000 pairs of equal depth, and x tells the two of a pair
    // apart. This first input is already in order.
    for (int i = 0; i < 2000; ++i)
        particles.push_back(MakeParticle(Vector3f(float(i), 0, float(i / 2)), Vector3f(0, 0, 0), 1, 1));
    SortLegacyParticlesByDepth(particles, Matrix4x4f());
    for (size_t i = 0; i + 1 < particles.size(); ++i)
    {
        ASSERT_LE(particles[i].position.z, particles[i + 1].position.z) << i;
        if (particles[i].position.z == particles[i + 1].position.z)
        {
            ASSERT_LT(particles[i].position.x, particles[i + 1].position.x) << i;
        }
    }
    // Reversed: each pair of equal depths must keep its order.
    std::reverse(particles.begin(), particles.end());
    // Now 1,998,000 pairs of particles stand in the wrong order, far too many for a sort by
    // neighbour swaps alone to be cheap. Within a pair the larger x now comes first, and a stable
    // sort must leave it there.
    SortLegacyParticlesByDepth(particles, Matrix4x4f());
    for (size_t i = 0; i + 1 < particles.size(); ++i)
    {
        ASSERT_LE(particles[i].position.z, particles[i + 1].position.z) << i;
        if (particles[i].position.z == particles[i + 1].position.z)
        {
            ASSERT_GT(particles[i].position.x, particles[i + 1].position.x) << i;
        }
    }
}
} // namespace

namespace
{
TEST_F(LegacyRendererTest, TheRendererIsRenderableWhileItsEmitterHasParticlesAndBoundsThem)
{
    Norvo::GameObject* gameObject =
        Norvo::CreateGameObjectUnchecked("Smoke", "Transform", "EllipsoidParticleEmitter", "ParticleRenderer", nullptr);
    ParticleEmitter* emitter = gameObject->QueryComponent<ParticleEmitter>();
    ParticleRenderer* renderer = gameObject->QueryComponent<ParticleRenderer>();
    // Without automatic emission the particle count is exactly what the test emits.
    emitter->m_Emit = false;
    Renderer::ProcessPendingList();
    EXPECT_FALSE(renderer->IsRenderable());

    emitter->EmitParticle(Vector3f(1, 2, 3), Vector3f(0, 0, 0), 1, 5, ColorRGBA32(), 0, 0);
    emitter->EmitParticle(Vector3f(3, 2, 3), Vector3f(0, 0, 0), 1, 5, ColorRGBA32(), 0, 0);
    LegacyFrame(0.02f); // no animator: the particles stay; the renderer is told
    Renderer::ProcessPendingList();
    EXPECT_TRUE(renderer->IsRenderable());
    const AABB& box = renderer->GetWorldAABB();
    // A square turned by any angle reaches at most half its diagonal from its centre, √2 / 2 of
    // its side. The side is the emitter's maxSize. The centres at x = 1 and 3 give a middle of 2
    // and an extent of 1 plus this margin; in y they coincide, so the margin is all there is.
    const float margin = 0.70710677f * emitter->maxSize;
    EXPECT_NEAR(box.m_Center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.m_Extent.x, 1.0f + margin, 1e-5f);
    EXPECT_NEAR(box.m_Extent.y, margin, 1e-5f);

    emitter->ClearParticles();
    // Clearing alone is not enough for the check below: the frame tells the renderer, and the
    // pending list then applies it.
    LegacyFrame(0.02f);
    Renderer::ProcessPendingList();
    EXPECT_FALSE(renderer->IsRenderable());
}

TEST_F(LegacyRendererTest, TrailingStretchBoundsReachTheTails)
{
    ParticleArray particles(1, MakeParticle(Vector3f(0, 0, 0), Vector3f(2, 0, 0), 1, 1, 1));
    MinMaxAABB box;
    // The box starts with the particle's own position. The tail extends it against the velocity,
    // so the maximum stays at 0.
    box.Encapsulate(Vector3f(0, 0, 0));
    GrowByTrailingTails(particles, 2, 0, box); // f = 2 × 1 / 2 = 1: the tail at p − v
    EXPECT_FLOAT_EQ(box.m_Min.x, -2.0f);
    EXPECT_FLOAT_EQ(box.m_Max.x, 0.0f);
}
} // namespace
