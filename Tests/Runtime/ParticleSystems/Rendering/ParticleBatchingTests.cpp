// Runs of particle renderers split into dynamic-buffer draws.
#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Rendering/ParticleBatching.h"
#include "Tests/Support/LogCapture.h"

TEST(ParticleBatching, RenderersShareADrawWhileTheirParticlesFitOneChunk)
{
    // The sum is exactly 5333, the size of one chunk, so a full chunk still counts as fitting. The
    // renderer without particles stays in the run and is counted as a node.
    const size_t small[] = {1000, 0, 2000, 2333};
    const std::vector<ParticleBatch> one = PlanParticleBatches(small, 4);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].nodeCount, 4);
    EXPECT_EQ(one[0].particleTotal, 5333u);

    // Together 6000 would exceed 5333, so the second renderer opens its own batch although each
    // fits a chunk by itself.
    const size_t two[] = {3000, 3000};
    const std::vector<ParticleBatch> batches = PlanParticleBatches(two, 2);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].firstNode, 1);
    EXPECT_FALSE(batches[0].drawsInChunks);
}

TEST(ParticleBatching, ARendererBeyondOneChunkDrawsAloneInChunks)
{
    // The large renderer is not merged with its neighbours, even though its second chunk of 667
    // would have room for the last 50.
    const size_t counts[] = {100, 6000, 50};
    const std::vector<ParticleBatch> batches = PlanParticleBatches(counts, 3);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1].firstNode, 1);
    EXPECT_TRUE(batches[1].drawsInChunks);
    EXPECT_EQ(batches[2].particleTotal, 50u);
    EXPECT_EQ(ParticleChunkSizes(6000), (std::vector<size_t>{5333, 667}));
    EXPECT_TRUE(PlanParticleBatches(counts, 0).empty());
}

TEST(ParticleMeshBatching, ABatchClosesBeforeAMeshWouldPassSixteenBitIndices)
{
    const size_t vertices[] = {30000, 30000, 10000, 100};
    const size_t indices[] = {6, 6, 6, 6};
    // Starts as true so that the final check proves the planner writes false itself.
    bool skipped = true;
    const std::vector<ParticleMeshBatch> batches = PlanParticleMeshBatches(vertices, indices, 4, &skipped);
    // 30000 + 30000 fit, but another 10000 would make 70000, more than 16-bit indices can address.
    // The end index is exclusive, so it equals the next batch's first particle.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].endParticle, 2u);
    EXPECT_EQ(batches[0].vertexTotal, 60000u);
    EXPECT_EQ(batches[1].firstParticle, 2u);
    EXPECT_EQ(batches[1].vertexTotal, 10100u);
    EXPECT_FALSE(skipped);
}

TEST(ParticleMeshBatching, ClosesOnIndicesAndSkipsAMeshTooLargeForAnyBatch)
{
    const size_t vertices[] = {4, 70000, 4, 4};
    // Particle 1 with its 70000 vertices fits no batch and is left out of both. The second batch
    // therefore starts at particle 2 and holds 4 + 4 = 8 vertices.
    const size_t indices[] = {32000, 6, 6, 6};
    bool skipped = false;
    const std::vector<ParticleMeshBatch> batches = PlanParticleMeshBatches(vertices, indices, 4, &skipped);
    EXPECT_TRUE(skipped);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].indexTotal, 32000u);
    EXPECT_EQ(batches[1].firstParticle, 2u);
    EXPECT_EQ(batches[1].vertexTotal, 8u);
}

// The renderer's channels (normal 0x2, tangent 0x20, others ignored) give the mesh particles' channels;
// only position-colour-uv, with normals, or with normals and tangents can be written.
TEST(ParticleMeshChannels, TangentsBringNormalsAndAnyOtherMaskIsRefusedWithAnError)
{
    const struct
    {
        // 0x21 asks for tangents without normals and still yields 0x22, while 0xFF and 0x19 show
        // that other bits are dropped.
        uint32_t channelMask, produced;
    } masks[] = {{0x1, 0}, {0x3, 0x2}, {0x21, 0x22}, {0x23, 0x22}, {0xFF, 0x22}, {0x19, 0}};
    for (const auto& m : masks)
        EXPECT_EQ(ParticleMeshProducedChannels(m.channelMask), m.produced) << std::hex << m.channelMask;
    const struct
    {
        // 0x20 fails for having tangents without normals, and 0x4 and 0x23 for carrying a bit that
        // is not written.
        uint32_t produced;
        bool valid;
    } cases[] = {{0, true}, {0x2, true}, {0x22, true}, {0x20, false}, {0x4, false}, {0x23, false}};
    for (const auto& c : cases)
    {
        // A new capture for each case, so an error logged by one is not counted in the next.
        LogCapture log;
        EXPECT_EQ(CheckParticleMeshChannels(c.produced), c.valid) << std::hex << c.produced;
        EXPECT_EQ(log.CountContaining("Invalid normalTangentMask"), c.valid ? 0u : 1u) << std::hex << c.produced;
    }
}
