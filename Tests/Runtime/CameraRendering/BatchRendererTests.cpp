// The dynamic batching collector: what it draws directly, what it hands to a kind's batch routine,
// and the index routines that join strips.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// Both drawing routes append here, Render with "direct" lines and RecordBatch with "batch" lines,
// so one comparison checks the route and the order of the draws. It outlives a test, which is why
// SetUp clears it.
std::vector<std::string> s_Drawn;

class CountingRenderer : public BaseRenderer
{
  public:
    CountingRenderer(uint8_t type, const char* name) : BaseRenderer(type), m_Name(name) {}
    void Render(int subset, const VertexChannelBindings&) override
    {
        s_Drawn.push_back(std::string("direct ") + m_Name + " " + std::to_string(subset));
    }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    int GetMaterialInstanceID(int) const override { return 0; }

  private:
    const char* m_Name;
};

void RecordBatch(const BatchInstance* instances, int count, const VertexChannelBindings&)
{
    // Two instances with subsets 0 and 1 give the line "batch 0 1".
    std::string line = "batch";
    for (int i = 0; i < count; ++i)
        line += " " + std::to_string(instances[i].subsetIndex);
    s_Drawn.push_back(line);
}

class BatchRendererTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MakeRecordingGfxDeviceCurrent();
        s_Drawn.clear();
        // Three kinds get a routine here. The type 9 used further down gets none, which is what
        // forces it to be drawn directly.
        GetBatchRendererRoutines().renderBatch[BatchRenderer::kKindMesh] = &RecordBatch;
        GetBatchRendererRoutines().renderBatch[BatchRenderer::kKindSprite] = &RecordBatch;
        GetBatchRendererRoutines().renderBatch[BatchRenderer::kKindParticleSystem] = &RecordBatch;
        // Both passes are bound alike, yet going from one to the other is expected to end a run,
        // so equal content does not make them one pass. Binding a channel matters too: a pass that
        // reads none is not batched.
        passA.Bind(kShaderChannelVertex, 1);
        passB.Bind(kShaderChannelVertex, 1);
    }
    void TearDown() override
    {
        // The routine table is global, so RecordBatch would stay installed for later tests if the
        // defaults were not put back.
        GetBatchRendererRoutines() = BatchRendererRoutines();
        ResetGfxDeviceGlobals();
    }

    VertexChannelBindings passA, passB;
    Matrix4x4f matrix;
};
} // namespace

TEST_F(BatchRendererTest, CollectsRunsOfOnePassAndKind)
{
    CountingRenderer mesh1(BatchRenderer::kKindMesh, "m1"), mesh2(BatchRenderer::kKindMesh, "m2");
    CountingRenderer sprite(BatchRenderer::kKindSprite, "s");
    CountingRenderer sparks(BatchRenderer::kKindParticleSystem, "p1"), smoke(BatchRenderer::kKindParticleSystem, "p2");
    BatchRenderer batcher;
    // Subsets are numbered 0 to 5 in the order of the calls, so a line in the log points back to
    // its Add.
    batcher.Add(mesh1, 0, passA, matrix, 0);
    batcher.Add(mesh2, 1, passA, matrix, 0);
    EXPECT_TRUE(s_Drawn.empty()) << "nothing drawn before the run ends";
    batcher.Add(mesh1, 2, passB, matrix, 0);  // another pass ends the run
    batcher.Add(sprite, 3, passB, matrix, 0); // another kind too
    batcher.Add(sparks, 4, passB, matrix, 0); // particle renderers share their routine
    batcher.Add(smoke, 5, passB, matrix, 0);
    batcher.Flush();
    batcher.Flush(); // empty: draws nothing
    // A run of one, like subsets 2 and 3, goes to the renderer's own Render; the two runs of two
    // reach the batch routine. The last pair shows that two different particle renderers can share
    // a run.
    EXPECT_EQ((std::vector<std::string>{"batch 0 1", "direct m1 2", "direct s 3", "batch 4 5"}), s_Drawn);
}

TEST_F(BatchRendererTest, DrawsAtOnceWhatCannotBeBatched)
{
    CountingRenderer other(9, "intermediate"), mesh(BatchRenderer::kKindMesh, "m");
    VertexChannelBindings readsNothing;
    BatchRenderer batcher;
    batcher.Add(other, 0, passA, matrix, 0);       // a kind without a batch routine
    batcher.Add(mesh, 1, readsNothing, matrix, 0); // a pass that reads no channel
    // There was no Flush before this check, so both draws happened inside Add.
    EXPECT_EQ((std::vector<std::string>{"direct intermediate 0", "direct m 1"}), s_Drawn);
    // Nothing stays queued, so a later Flush has nothing to draw a second time.
    EXPECT_EQ(0, batcher.GetInstanceCount());
}

TEST(BatchIndexRoutines, StripsJoinWithDegenerateIndicesAndKeepTheirWinding)
{
    // Three indices are already in the buffer, so the strip appended next needs a join.
    uint16_t destination[16] = {0, 1, 2};
    uint32_t count = 3;
    const uint16_t strip[] = {10, 11, 12, 13, 14};
    AppendStripIndices(destination, count, strip, 5, true);
    // 3 present, 2 for the join, 5 of the strip and 1 more because 5 is odd. The call adds 8, an
    // even number, so whatever follows starts at the same parity as before; strip triangles
    // alternate their winding by that parity.
    EXPECT_EQ(3u + 2 + 5 + 1, count);
    // The last old index 2 and the first new index 10 are doubled. The triangles across the join,
    // such as 1 2 2, 2 2 10 and 2 10 10, repeat an index and so cover no area.
    const uint16_t expected[] = {0, 1, 2, 2, 10, 10, 11, 12, 13, 14, 14};
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(expected[i], destination[i]) << i;

    uint16_t lists[8] = {};
    uint32_t listCount = 0;
    // The length 3 is odd here too, but a list gets neither join nor padding.
    AppendStripIndices(lists, listCount, strip, 3, false);
    EXPECT_EQ(3u, listCount) << "triangle lists copy as they are";
}

TEST(BatchIndexRoutines, OffsetIndicesMayShiftDown)
{
    // Source indices 10, 11, 12 of a submesh whose first vertex 5 lands at batch vertex 3.
    const uint16_t source[] = {99, 10, 11, 12};
    uint16_t out[8] = {};
    // The byte offset 2 skips the 99. The shift is 3 - 5 = -2, so 10, 11, 12 become 8, 9, 10; it
    // must hold for a negative difference as well.
    const uint32_t written = AppendIndicesWithOffset(out, reinterpret_cast<const uint8_t*>(source), 2, 3, 5, 3, false);
    ASSERT_EQ(3u, written);
    EXPECT_EQ(8, out[0]);
    EXPECT_EQ(9, out[1]);
    EXPECT_EQ(10, out[2]);

    // As a strip after earlier indices: the join first, then an extra index for the odd count.
    uint16_t joined[10] = {7};
    // To repeat the 7, the routine has to read the entry just before the pointer it is given. A
    // strip must therefore not be written at the very start of a buffer when a join is asked for.
    const uint32_t stripWritten =
        AppendIndicesWithOffset(joined + 1, reinterpret_cast<const uint8_t*>(source), 2, 3, 5, 3, true);
    EXPECT_EQ(2u + 3 + 1, stripWritten);
    const uint16_t expected[] = {7, 7, 8, 8, 9, 10, 10};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(expected[i], joined[i]) << i;
}
