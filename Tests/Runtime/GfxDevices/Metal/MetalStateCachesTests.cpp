/*
 * Checks how engine state values map to Metal's numbers, and the caches that build pipeline and
 * depth-stencil objects from them. The fixture makes one vertex and one fragment function and a
 * pipeline key; tests then vary the blend state or remove a function, and read the descriptor of
 * the object that comes back. The draw tests open an encoder on the global context's command
 * buffer and send states through a filter that remembers what the encoder already has. What gets
 * past the filter shows in the call log.
 */
#include <deque>

#include "MetalContextTest.h"
#include "Platform/Metal/MetalCommands.h"
#include "Runtime/GfxDevices/GfxDeviceStates.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevices/Metal/MetalStateCaches.h"
#include "Runtime/GfxDevices/Metal/MetalStateMapping.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MetalStateCachesTest : public MetalContextTest
{
  protected:
    void SetUp() override
    {
        // Has to come first: it creates the device that makes the library below.
        MetalContextTest::SetUp();
        MTLError error;
        library = Device().newLibraryWithSource("vertex float4 vs(uint i [[vertex_id]]) { return 0; }\n"
                                                "fragment float4 fs() { return 1; }\n",
                                                &error);
        functions.vertex = library->newFunctionWithName("vs");
        functions.fragment = library->newFunctionWithName("fs");
        key.colorFormats[0] = MTLPixelFormatBGRA8Unorm;
        key.depthFormat = MTLPixelFormatDepth32Float;
        key.sampleCount = 1;
    }
    // Gives the first colour attachment of a pipeline built with this blend state. The reference
    // points into the pipeline held by the member, so read it before the next call replaces that
    // pipeline.
    const MTLRenderPipelineColorAttachmentDescriptor& Attachment0(const BlendStateDesc& desc)
    {
        // The device hands out one state object per descriptor, and the cache keys on that object.
        blends.emplace_back();
        blends.back().sourceState = desc;
        key.blendState = &blends.back();
        pipeline = caches.GetPipelineState(Device(), key, 1, functions);
        return pipeline->descriptor().colorAttachments[0];
    }
    MTLLibraryRef library;
    MetalPipelineFunctions functions;
    PipelineStateKey key;
    // A deque leaves its elements in place as it grows. In a vector they would move, and the
    // addresses the cache has keyed on would no longer belong to these states.
    std::deque<DeviceBlendState> blends;
    MetalStateCaches caches;
    MTLRenderPipelineStateRef pipeline;
};

TEST(MetalStateMappingTest, EngineValuesMapToMetalValues)
{
    // The position is the engine's value and the entry is Metal's: engine factor 2 gives 6
    // (destination colour) and 10 gives 5 (one minus source alpha). Only 0 and 1 agree, so a cast
    // cannot replace the table.
    const uint32_t factors[] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(factors[i], MetalBlendFactor(i)) << "blend factor " << i;
    for (int op = 0; op <= 4; ++op)
        EXPECT_EQ((uint32_t)op, MetalBlendOperation(op));
    // Metal blending has no logical operations, so these fall back to 0, which is add.
    for (int logical = 5; logical <= 20; ++logical)
        EXPECT_EQ(0u, MetalBlendOperation(logical)) << "logical op " << logical;
    // From 1 on, the engine's values are one above Metal's: 4 gives 3 (less or equal) and 8 gives
    // 7 (always). Engine value 0 also gives always, so the test rejects nothing.
    const uint32_t compares[] = {7, 0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(compares[i], MetalCompareFunction(i)) << "compare " << i;
    // Values from outside the engine's range fall back to the harmless one.
    EXPECT_EQ(0u, MetalBlendFactor(42));
    // Always passing, keeping the stencil value and culling nothing are the fallbacks, so that a
    // bad value does not make geometry vanish.
    EXPECT_EQ(7u, MetalCompareFunction(-1));
    EXPECT_EQ(0u, MetalStencilOperation(9));
    EXPECT_EQ(0u, MetalCullMode(3));
}

TEST(MetalStateMappingTest, WindingFollowsCullingAndTheThreeFlags)
{
    // The three low bits run through all eight combinations of the flags.
    for (int flags = 0; flags < 8; ++flags)
    {
        const bool mirrored = flags & 1, user = flags & 2, inverted = flags & 4;
        EXPECT_EQ(0u, MetalFrontFacingWinding(kCullOff, mirrored, user, inverted));
        // Each flag flips the winding, so an odd number of them gives 1 (counter-clockwise) and an
        // even number 0 (clockwise). With flags 3, mirrored and user cancel out: true == true is
        // true, which differs from inverted (false), giving 0.
        const uint32_t expected = ((mirrored == user) == inverted) ? 1 : 0;
        EXPECT_EQ(expected, MetalFrontFacingWinding(kCullBack, mirrored, user, inverted)) << "flags " << flags;
    }
}

TEST_F(MetalStateCachesTest, IdentityBlendingIsOffOnlyWhileEveryChannelIsWritten)
{
    BlendStateDesc identity;
    EXPECT_FALSE(Attachment0(identity).blendingEnabled);
    // Mask 7 leaves one of the four channel bits clear. That alone turns blending on, although the
    // source factor is still one.
    identity.renderTargetWriteMask = 7;
    const MTLRenderPipelineColorAttachmentDescriptor& masked = Attachment0(identity);
    EXPECT_TRUE(masked.blendingEnabled);
    EXPECT_EQ(7u, masked.writeMask);
    EXPECT_EQ(1u, masked.sourceRGBBlendFactor);

    BlendStateDesc alpha;
    alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
    alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    alpha.blendOp = 12; // a logical operation
    const MTLRenderPipelineColorAttachmentDescriptor& blended = Attachment0(alpha);
    EXPECT_TRUE(blended.blendingEnabled);
    // Source alpha is 4 in Metal and one minus source alpha is 5. The logical operation 12 ends up
    // as 0, add, and does not switch blending off.
    EXPECT_EQ(4u, blended.sourceRGBBlendFactor);
    EXPECT_EQ(5u, blended.destinationAlphaBlendFactor);
    EXPECT_EQ(0u, blended.rgbBlendOperation);
}

TEST_F(MetalStateCachesTest, APipelineThatFailsIsReportedOnceAndNeverRetried)
{
    // Without a fragment function the device refuses the pipeline.
    functions.fragment.reset();
    LogCapture log;
    EXPECT_EQ(nullptr, caches.GetPipelineState(Device(), key, 1, functions));
    EXPECT_EQ(nullptr, caches.GetPipelineState(Device(), key, 1, functions));
    EXPECT_EQ(1u, log.CountContaining("Metal: Error creating pipeline state: Render pipeline state creation failed\n"
                                      "no fragment function"));
    EXPECT_EQ(1u, MetalCallLog::LinesContaining("newRenderPipelineState").size());
    // The failure is stored as an entry with no pipeline. The second request finds it, so there is
    // one creation attempt and one message, however often a draw asks for the same key.
    EXPECT_EQ(1u, caches.GetPipelineCount());

    // Drawing with the absent state is refused, so the draw is dropped rather than encoded.
    MetalEnsureCommandBuffer();
    MTLRenderCommandEncoderRef encoder =
        GetMetalRenderContext().commandBuffer->renderCommandEncoderWithDescriptor(MTLRenderPassDescriptor());
    MetalEncoderStateFilter filter;
    EXPECT_FALSE(ApplyDrawStates(*encoder, filter, caches, Device(), nullptr, MetalDrawStates()));
    EXPECT_TRUE(MetalCallLog::LinesContaining("setRenderPipelineState").empty());
    // Metal requires an encoder to be ended before its command buffer opens another or is
    // committed.
    encoder->endEncoding();
}

TEST_F(MetalStateCachesTest, DrawStatesReachTheEncoderOnlyWhenTheyChange)
{
    pipeline = caches.GetPipelineState(Device(), key, 1, functions);
    ASSERT_NE(nullptr, pipeline);
    MetalEnsureCommandBuffer();
    MTLRenderCommandEncoderRef encoder =
        GetMetalRenderContext().commandBuffer->renderCommandEncoderWithDescriptor(MTLRenderPassDescriptor());
    DeviceDepthState depth;
    DeviceRasterState raster;
    MetalDrawStates states;
    states.depth = &depth;
    states.raster = &raster;
    states.stencilRef = 3;
    // Goes with one encoder. A new Metal encoder inherits no state from the last, so a filter kept
    // beyond its encoder would hold back calls the next one needs.
    MetalEncoderStateFilter filter;
    // Comes after the pipeline and encoder are made, so that neither creation is in the log and
    // the depth-stencil state becomes #1.
    MetalCallLog::Reset();
    EXPECT_TRUE(ApplyDrawStates(*encoder, filter, caches, Device(), pipeline, states));
    EXPECT_TRUE(ApplyDrawStates(*encoder, filter, caches, Device(), pipeline, states));
    const std::string e = encoder->logName();
    // One round of calls for two applications: the second finds every value unchanged and logs
    // nothing. The depth-stencil object is created on first use, in the middle of the first round.
    const std::vector<std::string> expected = {
        e + " setRenderPipelineState " + pipeline->logName(),
        "device#1 newDepthStencilState \"DepthState_#0\" compare=3 write=1 front=no back=no -> depthStencil#1",
        e + " setDepthStencilState depthStencil#1",
        e + " setStencilReferenceValue 3",
        e + " setCullMode 2",
        e + " setFrontFacingWinding 0",
        e + " setDepthBias 0 slope=0 clamp=0",
        e + " setTriangleFillMode 0",
    };
    EXPECT_EQ(expected, MetalCallLog::Lines());
    encoder->endEncoding();
}

TEST_F(MetalStateCachesTest, DepthStencilStatesAreLabelledInOrderAndSwapFacesOnlyOnOldSystems)
{
    DeviceDepthState depth;
    DeviceStencilState stencil;
    stencil.sourceState.stencilFuncFront = kFuncEqual;
    stencil.sourceState.stencilFuncBack = kFuncDisabled; // no back face
    DepthStencilKey plain;
    plain.depthState = &depth;
    MTLDepthStencilStateRef first = caches.GetDepthStencilState(Device(), plain, true);
    EXPECT_EQ("DepthState_#0", first->descriptor().label);
    // An equal key returns the same object and uses up no number, which is why the next new state
    // is labelled #1.
    EXPECT_EQ(first, caches.GetDepthStencilState(Device(), plain, true));

    DepthStencilKey inverted = plain;
    inverted.stencilState = &stencil;
    inverted.invertedProjection = 1;
    MTLDepthStencilStateRef modern = caches.GetDepthStencilState(Device(), inverted, true);
    EXPECT_EQ("DepthState_#1", modern->descriptor().label);
    ASSERT_NE(nullptr, modern->descriptor().frontFaceStencil);
    // Equal is 2 in Metal. The disabled back function leaves that face without a descriptor.
    EXPECT_EQ(2u, modern->descriptor().frontFaceStencil->stencilCompareFunction);
    EXPECT_EQ(nullptr, modern->descriptor().backFaceStencil);

    // The last argument is passed beside the key and is not a field of it, so the other setting is
    // tried on a cache that has no entry for this key yet.
    MetalStateCaches oldSystem;
    MTLDepthStencilStateRef swapped = oldSystem.GetDepthStencilState(Device(), inverted, false);
    // With an inverted projection and the flag false, the faces trade places: the front
    // description lands in the back slot, and the absent back one leaves the front empty.
    EXPECT_EQ(nullptr, swapped->descriptor().frontFaceStencil);
    ASSERT_NE(nullptr, swapped->descriptor().backFaceStencil);
}
} // namespace
