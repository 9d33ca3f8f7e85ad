#include <cstring>
#include <thread>

#include "MetalContextTest.h"
#include "Platform/Metal/MetalCommands.h"
#include "Runtime/GfxDevices/Metal/MetalConstantRing.h"

namespace
{
class MetalConstantRingTest : public MetalContextTest
{
  protected:
    void SetUp() override
    {
        MetalContextTest::SetUp();
        ring.reset(new MetalConstantRing(Device()));
        ring->ResetRing();
    }
    void Layout(uint32_t vertexBytes, uint32_t fragmentBytes)
    {
        ring->BeginLayout();
        ring->Reserve(1, vertexBytes);
        ring->Reserve(2, fragmentBytes);
        ring->EndLayout();
    }
    size_t BuffersMade() { return MetalCallLog::LinesContaining("newBuffer length=524288").size(); }
    std::unique_ptr<MetalConstantRing> ring;
};

TEST_F(MetalConstantRingTest, FirstFrameMakesBufferOneLabelledWithTheFrame)
{
    ring->BeginRingFrame(1);
    EXPECT_EQ(1u, ring->GetCurrentIndex());
    const std::vector<std::string> expected = {
        "device#1 newBuffer length=524288 options=0 -> buffer#1",
        "buffer#1 setLabel \"ConstBuffer_1\"",
    };
    EXPECT_EQ(expected, MetalCallLog::Lines());
}

TEST_F(MetalConstantRingTest, LayoutsRoundTo64AndMoveToTheNextBufferWhenTheyDoNotFit)
{
    ring->BeginRingFrame(1);
    Layout(100, 20);
    EXPECT_EQ(128u, ring->GetBlockSize());
    EXPECT_EQ(100u, ring->GetStageOffset(2));
    EXPECT_EQ(0u, ring->GetBlockStart());

    // A block of 500 bytes (512 after rounding) at 524,000 would pass the end.
    while (ring->GetBlockStart() + ring->GetBlockSize() < 524000)
        ring->CommitBlock();
    const uint32_t index = ring->GetCurrentIndex();
    Layout(500, 0);
    EXPECT_EQ(512u, ring->GetBlockSize());
    EXPECT_EQ((index + 1) % 4, ring->GetCurrentIndex());
    EXPECT_EQ(0u, ring->GetBlockStart());
}

TEST_F(MetalConstantRingTest, CommitCopiesTheBlockForwardAcrossTheBufferEnd)
{
    ring->BeginRingFrame(1);
    Layout(64, 0);
    ring->CommitBlock();
    memcpy(ring->BlockAddress(1), "constants", 10);
    ring->CommitBlock();
    EXPECT_EQ(128u, ring->GetBlockStart());
    EXPECT_STREQ("constants", (const char*)ring->BlockAddress(1));

    // Fill the buffer until the next copy would pass its end: the copy lands at 0 of the next one.
    while (ring->GetBlockStart() + 2 * 64 <= MetalConstantRing::kBufferSize)
        ring->CommitBlock();
    const MTLBufferRef before = ring->GetCurrentBuffer();
    ring->CommitBlock();
    EXPECT_NE(before, ring->GetCurrentBuffer());
    EXPECT_EQ(0u, ring->GetBlockStart());
    EXPECT_STREQ("constants", (const char*)ring->BlockAddress(1));

    // An empty block changes nothing.
    Layout(0, 0);
    const uint32_t start = ring->GetBlockStart();
    ring->CommitBlock();
    EXPECT_EQ(start, ring->GetBlockStart());
}

TEST_F(MetalConstantRingTest, BuffersAreReusedOnlyOnceTheirFrameHasCompleted)
{
    for (uint32_t frame = 1; frame <= 4; ++frame)
        ring->BeginRingFrame(frame);
    EXPECT_EQ(4u, BuffersMade());
    // Frames 5-8 take the same slots again; the GPU has finished nothing yet.
    for (uint32_t frame = 5; frame <= 8; ++frame)
        ring->BeginRingFrame(frame);
    EXPECT_EQ(8u, BuffersMade());
    // Completed up to frame 6: slot 1 (frame 5) and 2 (frame 6) are free, 3 (frame 7) is not.
    ring->SetCompletedFrame(6);
    ring->BeginRingFrame(9);
    ring->BeginRingFrame(10);
    EXPECT_EQ(8u, BuffersMade());
    ring->BeginRingFrame(11);
    EXPECT_EQ(9u, BuffersMade());
}

// The completion handler stores the completed frame on the completion thread while the rendering
// thread advances the ring (run under ThreadSanitizer with -DNORVO_SANITIZE=thread).
TEST_F(MetalConstantRingTest, ReuseFollowsAGpuThatLagsBehind)
{
    MTLCommandQueueRef queue = Device().newCommandQueue();
    MetalCompletionThread::Hold();
    const uint32_t kFrames = 40;
    MTLCommandBufferRef last;
    for (uint32_t frame = 1; frame <= kFrames; ++frame)
    {
        ring->BeginRingFrame(frame);
        Layout(64, 64);
        memset(ring->BlockAddress(1), (int)frame, 128);
        ring->CommitBlock();
        MTLCommandBufferRef commands = queue->commandBuffer();
        MetalConstantRing* target = ring.get();
        commands->addCompletedHandler([target, frame](MTLCommandBuffer&) { target->SetCompletedFrame(frame); });
        commands->commit();
        last = commands;
        if (frame == kFrames / 2)
            MetalCompletionThread::Release();
    }
    last->waitUntilCompleted();
    // While the GPU was held every advance made a new buffer; once it caught up, none was needed.
    EXPECT_GE(BuffersMade(), (size_t)kFrames / 2);
    const size_t made = BuffersMade();
    // The next four frames take the four slots, each last used by a frame that has completed.
    for (uint32_t frame = kFrames + 1; frame <= kFrames + 4; ++frame)
        ring->BeginRingFrame(frame);
    EXPECT_EQ(made, BuffersMade());
}
} // namespace
