#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalCompletionThread.h"
#include "Platform/Metal/MetalDevice.h"

namespace
{
class MetalLayerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MetalCallLog::Reset();
        device = MTLCreateMemoryDevice("test GPU");
        queue = device->newCommandQueue();
    }
    MTLDeviceRef device;
    MTLCommandQueueRef queue;
};

TEST_F(MetalLayerTest, LinuxHasNoSystemDeviceButTheMemoryDeviceWorks)
{
    EXPECT_EQ(nullptr, MTLCreateSystemDefaultDevice());
    EXPECT_EQ("test GPU", device->name());
    EXPECT_NE(nullptr, MetalClassNamed("MTLRenderPassDescriptor"));
    EXPECT_EQ(nullptr, MetalClassNamed("MTLNoSuchDescriptor"));
    device->setMaxBufferLength(1024);
    EXPECT_EQ(nullptr, device->newBufferWithLength(1025, 0));
    EXPECT_EQ(1024u, device->newBufferWithLength(1024, 0)->length());
}

TEST_F(MetalLayerTest, LibrariesKeepTheirTextAndOfferTheFunctionsItDeclares)
{
    const std::string source = "struct V { float4 p; };\n"
                               "vertex V vsMain(uint id [[vertex_id]]) { return V(); }\n"
                               "fragment float4 fsMain(V in [[stage_in]]) { return in.p; }\n";
    MTLError error;
    MTLLibraryRef library = device->newLibraryWithSource(source, &error);
    ASSERT_NE(nullptr, library);
    EXPECT_EQ(source, library->source());
    ASSERT_NE(nullptr, library->newFunctionWithName("fsMain"));
    EXPECT_EQ(source, library->newFunctionWithName("vsMain")->source());
    EXPECT_EQ(nullptr, library->newFunctionWithName("missing"));

    EXPECT_EQ(nullptr, device->newLibraryWithSource("float4 helper();", &error));
    EXPECT_EQ("Compilation failed", error.localizedDescription);
}

TEST_F(MetalLayerTest, CompletionHandlersRunOnTheCompletionThreadInCommitOrderAndReleaseWhatWasUsed)
{
    std::vector<int> order;
    std::mutex orderMutex;
    std::atomic<bool> onOtherThread{true};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::weak_ptr<MTLBuffer> used;
    MTLCommandBufferRef last;
    MetalCompletionThread::Hold();
    for (int frame = 1; frame <= 3; ++frame)
    {
        MTLCommandBufferRef commands = queue->commandBuffer();
        MTLRenderCommandEncoderRef encoder = commands->renderCommandEncoderWithDescriptor(MTLRenderPassDescriptor());
        ASSERT_NE(nullptr, encoder);
        // One encoder at a time per command buffer.
        EXPECT_EQ(nullptr, commands->blitCommandEncoder());
        MTLBufferRef buffer = device->newBufferWithLength(64, 0);
        encoder->setVertexBuffer(buffer, 0, 1);
        encoder->endEncoding();
        if (frame == 1)
            used = buffer;
        commands->addCompletedHandler(
            [&, frame](MTLCommandBuffer&)
            {
                if (std::this_thread::get_id() == mainThread)
                    onOtherThread = false;
                std::lock_guard<std::mutex> lock(orderMutex);
                order.push_back(frame);
            });
        commands->commit();
        last = commands;
    }
    // The GPU has not finished: the buffers the encoders used are still held.
    EXPECT_FALSE(used.expired());
    EXPECT_EQ(MTLCommandBufferStatusCommitted, last->status());
    MetalCompletionThread::Release();
    last->waitUntilCompleted();
    MetalCompletionThread::Drain();
    EXPECT_TRUE(onOtherThread);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
    EXPECT_TRUE(used.expired());
    EXPECT_EQ(MTLCommandBufferStatusCompleted, last->status());
}

TEST_F(MetalLayerTest, RecordsEveryCallWithObjectNames)
{
    MTLCommandBufferRef commands = queue->commandBuffer();
    MTLRenderPassDescriptor pass;
    MTLTextureDescriptor color;
    color.width = color.height = 4;
    pass.colorAttachments[0].texture = device->newTextureWithDescriptor(color);
    pass.colorAttachments[0].loadAction = MTLLoadActionClear;
    pass.colorAttachments[0].storeAction = MTLStoreActionStore;
    MTLRenderCommandEncoderRef encoder = commands->renderCommandEncoderWithDescriptor(pass);
    encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
    encoder->endEncoding();
    encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, 3);
    commands->commit();
    commands->commit();
    commands->waitUntilCompleted();
    const std::vector<std::string> expected = {
        "MTLCreateMemoryDevice \"test GPU\" -> device#1",
        "device#1 newCommandQueue -> queue#2",
        "queue#2 commandBuffer -> commandBuffer#3",
        "device#1 newTexture type=2 format=70 4x4x1 mips=1 samples=1 usage=1 -> texture#4",
        "commandBuffer#3 renderCommandEncoder color0=texture#4 load=2 store=1 level=0 slice=0 clear=(0,0,0,1) -> "
        "encoder#5",
        "encoder#5 drawPrimitives type=3 start=0 count=3",
        "encoder#5 endEncoding",
        "encoder#5 drawPrimitives refused: the encoder has ended",
        "commandBuffer#3 commit",
        "commandBuffer#3 commit refused: already committed",
        "commandBuffer#3 waitUntilCompleted",
    };
    EXPECT_EQ(expected, MetalCallLog::Lines());
}

TEST_F(MetalLayerTest, TexturesStoreWrittenRegionsAndRefuseOutOfRangeWrites)
{
    MTLTextureDescriptor descriptor;
    descriptor.width = 4;
    descriptor.height = 2;
    descriptor.mipmapLevelCount = 2;
    MTLTextureRef texture = device->newTextureWithDescriptor(descriptor);
    const uint32_t pixels[2] = {0x11223344, 0x55667788};
    texture->replaceRegion({1, 1, 0, 2, 1, 1}, 0, 0, pixels, 8, 0);
    uint32_t read[2] = {};
    texture->getBytes(read, 8, {1, 1, 0, 2, 1, 1});
    EXPECT_EQ(pixels[0], read[0]);
    EXPECT_EQ(pixels[1], read[1]);
    // Level 1 is 2x1: a 2x2 write leaves it, and level 2 does not exist.
    texture->replaceRegion({0, 0, 0, 2, 2, 1}, 1, 0, pixels, 8, 0);
    texture->replaceRegion({0, 0, 0, 1, 1, 1}, 2, 0, pixels, 4, 0);
    EXPECT_TRUE(texture->levelBytes(1).empty());
    EXPECT_EQ(2u, MetalCallLog::LinesContaining("replaceRegion refused").size());
}
} // namespace
