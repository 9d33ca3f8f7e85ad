/*
 * Drives the render pass functions directly on surfaces built by hand, and reads from the call log
 * how each pass was opened and closed. Targets are set first, and the pass opens later, on a clear
 * or on MetalEnsurePass, which is when the surfaces' load and store modes are used up. Ending the
 * pass lets go of the targets, so they are set again before another one. Pass state, targets,
 * command buffer and encoder all live in the global render context, which the base fixture resets
 * after each test.
 */
#include "MetalContextTest.h"
#include "Runtime/GfxDevices/Metal/MetalRenderPasses.h"

namespace
{
class MetalRenderPassesTest : public MetalContextTest
{
  protected:
    // The second texture has two uses: the single-sample resolve destination of a multisampled
    // colour surface, or the stencil part of a depth surface. Ask for stencil only with color
    // false, since it would replace the resolve texture. The descriptor is changed in place, so a
    // stencil texture keeps the size and sample count of its depth texture.
    RenderSurfaceMetal MakeSurface(bool color, int samples = 1, bool stencil = false)
    {
        RenderSurfaceMetal surface;
        surface.width = 64;
        surface.height = 32;
        surface.samples = samples;
        surface.isColor = color;
        MTLTextureDescriptor descriptor;
        descriptor.width = 64;
        descriptor.height = 32;
        descriptor.sampleCount = samples;
        descriptor.pixelFormat = color ? MTLPixelFormatBGRA8Unorm : MTLPixelFormatDepth32Float;
        surface.texture = Device().newTextureWithDescriptor(descriptor);
        if (color && samples > 1)
        {
            descriptor.sampleCount = 1;
            surface.secondTexture = Device().newTextureWithDescriptor(descriptor);
        }
        if (stencil)
        {
            descriptor.pixelFormat = MTLPixelFormatStencil8;
            surface.secondTexture = Device().newTextureWithDescriptor(descriptor);
        }
        return surface;
    }
    // The surfaces go in by address and opening a pass writes their modes back, so they must
    // outlive the pass.
    void Target(RenderSurfaceMetal& color, RenderSurfaceMetal& depth)
    {
        RenderSurfaceMetal* colors[1] = {&color};
        MetalSetTargets(MetalBuildTargets(1, colors, &depth, 0, 0));
    }
    std::vector<std::string> EncoderLines() { return MetalCallLog::LinesContaining("renderCommandEncoder"); }
    const float kRed[4] = {1, 0, 0, 1};
};

TEST_F(MetalRenderPassesTest, AClearBeforeDrawingBecomesTheLoadActionAndLaterClearsAreDrawn)
{
    RenderSurfaceMetal color = MakeSurface(true);
    RenderSurfaceMetal depth = MakeSurface(false, 1, true);
    MetalEnsureCommandBuffer();
    Target(color, depth);
    MetalCallLog::Reset();
    // True means the clear was taken over by the pass it opened, as load action 2 (clear), and
    // nothing has to be drawn. Stencil is not among the flags, so its old contents are loaded with
    // action 1.
    EXPECT_TRUE(MetalClear(kMetalClearColor | kMetalClearDepth, kRed, 1.0f, 0));
    EXPECT_EQ(kMetalPassOpen, GetMetalRenderContext().passState);
    // Inside the open pass the caller has to draw the clear.
    EXPECT_FALSE(MetalClear(kMetalClearColor, kRed, 1.0f, 0));
    MetalEndPass();
    // All kinds of object share one counter, so the command buffer is #5, after the three
    // textures. Reset restarts the count for new objects while old ones keep their names, hence
    // encoder #1. Making another object before the Reset would change the 5.
    const std::vector<std::string> expected = {
        "commandBuffer#5 renderCommandEncoder color0=texture#1 load=2 store=1 level=0 slice=0 clear=(1,0,0,1) "
        "depth=texture#2 load=2 store=1 clear=1 stencil=texture#3 load=1 store=1 -> encoder#1",
        "encoder#1 setViewport 0 0 64 32 depth=0..1",
        "encoder#1 setScissorRect 0 0 64 32",
        "encoder#1 endEncoding",
    };
    EXPECT_EQ(expected, MetalCallLog::Lines());
    EXPECT_EQ(kMetalPassEnded, GetMetalRenderContext().passState);
    EXPECT_EQ(nullptr, GetMetalRenderContext().targets.color[0]);
}

TEST_F(MetalRenderPassesTest, LoadAndStoreActionsFollowTheSurfaceModesAndSampleCount)
{
    struct Case
    {
        int samples;
        uint8_t loadMode, storeMode;
        const char* color;
        const char* depth;
    };
    // These are Metal's own numbers. Load 0 is don't care and 1 is load; store 0 is don't care, 1
    // is store and 2 is multisample resolve. The last two rows differ in store mode alone and
    // expect the same result.
    const Case cases[] = {
        {1, kMetalLoadContents, kMetalStoreContents, "load=1 store=1", "load=1 store=1"},
        {1, kMetalLoadNotNeeded, kMetalStoreDiscard, "load=0 store=0", "load=0 store=0"},
        // A multisampled colour target always resolves; a multisampled depth target never stores.
        {4, kMetalLoadContents, kMetalStoreDiscard, "load=1 store=2", "load=1 store=0"},
        {4, kMetalLoadContents, kMetalStoreContents, "load=1 store=2", "load=1 store=0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.samples << " samples, modes " << (int)c.loadMode << "/"
                                        << (int)c.storeMode);
        RenderSurfaceMetal color = MakeSurface(true, c.samples);
        RenderSurfaceMetal depth = MakeSurface(false, c.samples);
        color.loadMode = depth.loadMode = c.loadMode;
        color.storeMode = depth.storeMode = c.storeMode;
        Target(color, depth);
        MetalCallLog::Reset();
        MetalEnsurePass();
        // The log was emptied just before the pass opened, so the first encoder line is this
        // case's; at() throws if no pass was opened.
        const std::string line = EncoderLines().at(0);
        EXPECT_NE(std::string::npos, line.find("color0=" + color.texture->logName() + " " + c.color)) << line;
        EXPECT_NE(std::string::npos, line.find("depth=" + depth.texture->logName() + " " + c.depth)) << line;
        EXPECT_EQ(c.samples > 1, line.find("resolve=") != std::string::npos) << line;
        // The modes apply to one pass only.
        EXPECT_EQ(kMetalLoadContents, color.loadMode);
        EXPECT_EQ(kMetalStoreContents, depth.storeMode);
        MetalEndPass();
    }
}

TEST_F(MetalRenderPassesTest, TargetBoundsAreMadeSafe)
{
    RenderSurfaceMetal color = MakeSurface(true);
    // Four valid entries, because a count of 7 is cut to 4 and the array is read no further.
    RenderSurfaceMetal* colors[4] = {&color, &color, &color, &color};
    struct Case
    {
        int count, mip, face;
        int wantCount, wantMip, wantFace;
    };
    // Count is held to 1 to 4, the mip level to 31 at most, and the face to 0 to 5, the six faces
    // of a cube: 9 becomes 5 and -2 becomes 0.
    const Case cases[] = {
        {1, 0, 9, 1, 0, 5}, {1, 0, -2, 1, 0, 0}, {7, 0, 0, 4, 0, 0}, {0, 0, 0, 1, 0, 0}, {1, 40, 0, 1, 31, 0},
    };
    for (const Case& c : cases)
    {
        const MetalTargets targets = MetalBuildTargets(c.count, colors, nullptr, c.mip, c.face);
        EXPECT_EQ(c.wantCount, targets.colorCount);
        EXPECT_EQ(c.wantMip, targets.mipLevel);
        EXPECT_EQ(c.wantFace, targets.face);
    }
    // A scissor rectangle reaching past the target is clipped to it.
    RenderSurfaceMetal depth = MakeSurface(false);
    Target(color, depth);
    MetalEnsurePass();
    // Position, then size. Across, -10 to 90 is cut to 0 to 64; down, 20 to 120 is cut to 20 to
    // 32, a height of 12. The full-target rectangle logged before it comes from opening the pass.
    const int rect[4] = {-10, 20, 100, 100};
    MetalSetScissor(rect);
    const std::string encoder = GetMetalRenderContext().renderEncoder->logName();
    EXPECT_EQ((std::vector<std::string>{encoder + " setScissorRect 0 0 64 32", encoder + " setScissorRect 0 20 64 12"}),
              MetalCallLog::LinesContaining("setScissorRect"));
}

TEST_F(MetalRenderPassesTest, EndingAPassGeneratesMipMapsWhenTheTargetAsksForThem)
{
    RenderSurfaceMetal color = MakeSurface(true);
    RenderSurfaceMetal depth = MakeSurface(false);
    color.createFlags = kMetalSurfaceMipMaps | kMetalSurfaceGenerateMips;
    Target(color, depth);
    MetalEnsurePass();
    // The smaller levels are made from what the pass drew into the top one, so they can be
    // generated only after its encoder has ended.
    MetalEndPass();
    EXPECT_EQ(1u, MetalCallLog::LinesContaining("generateMipmapsForTexture texture#1").size());
    // The frame's command buffer goes to the shell once.
    EXPECT_NE(nullptr, MetalTakeCommandBuffer());
    EXPECT_EQ(nullptr, MetalTakeCommandBuffer());
}
} // namespace
