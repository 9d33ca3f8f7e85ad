// The OpenGL ES 2.0 device's render targets, back buffer, dynamic buffer and creation.
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"

#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevices/GLES/ExternalSurfacesGLES2.h"
#include "Runtime/GfxDevices/GLES/GetGLProcAddress.h"
#include "Runtime/GfxDevices/GLES/GlesExtensionEntryPoints.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceStorageGLES2.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GfxDeviceCreation.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/GfxDevices/PluginRenderCallbacks.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"

namespace
{
using GLES20DeviceTargets = GLES20Device;

const float kGreen[4] = {0, 1, 0, 1};

// The pixel (0, 0) of a texture's mip level, read through a framebuffer of its own.
uint32_t TexturePixel(GLuint texture, int level)
{
    return ReadTexturePixels(texture, level, 1, 1)[0];
}

// Reads the lower-left pixel of the target the device is drawing into, which need not be the back
// buffer. The one RGBA pixel fills exactly the four bytes of the integer; if the capture fails,
// the expectation is recorded and the test goes on.
uint32_t CapturedPixel(GfxDevice& device)
{
    uint32_t pixel = 0;
    EXPECT_TRUE(device.CaptureScreenshot(0, 0, 1, 1, reinterpret_cast<uint8_t*>(&pixel)));
    return pixel;
}
} // namespace

TEST_F(GLES20DeviceTargets, TargetChangesAreCountedAndBoundAtTheFirstOperation)
{
    RenderSurfaceHandle color = device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 1, 0);
    ASSERT_NE(nullptr, color);
    device->SetRenderTargets(1, &color, depth, 0, -1);
    // Setting targets only records them, and repeating the call with the same surfaces must not
    // count as another change.
    device->SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_EQ(1u, device->GetFrameStats().renderTargetChanges) << "the same targets again are no change";
    EXPECT_EQ(color, device->GetActiveRenderColorSurface(0));
    EXPECT_EQ(nullptr, device->GetActiveRenderColorSurface(1));
    device->SetViewport(0, 0, 8, 8);
    // The clear is the first operation after the change, so the recorded targets are bound here.
    device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
    EXPECT_EQ(0xFF00FF00u, CapturedPixel(*device));

    RenderSurfaceHandle backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    EXPECT_EQ(2u, device->GetFrameStats().renderTargetChanges);
    const float blue[4] = {0, 0, 1, 1};
    device->Clear(kGfxClearColor, blue, 1.0f, 0);
    // The fixture's target stands behind the device's back buffer, so its pixels show what was
    // drawn there.
    EXPECT_EQ(0xFFFF0000u, target->Pixel(3, 3));
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
    // DestroyRenderSurface takes the handle by reference and clears it, so the caller is not left
    // with a dangling surface.
    EXPECT_EQ(nullptr, color);
}

TEST_F(GLES20DeviceTargets, MipsAreRegeneratedWhenTheTargetIsLeft)
{
    for (const bool regenerate : {true, false})
    {
        SCOPED_TRACE(regenerate);
        // Both passes ask for a mip chain and differ only in whether the device has to refill it.
        const uint32_t flags = kSurfaceFlagMipMaps | (regenerate ? kSurfaceFlagRegenerateMips : 0u);
        const TextureID texture = device->CreateTextureID();
        RenderSurfaceHandle color = device->CreateRenderColorSurface(texture, 8, 8, 1, 0, 2, 0, flags);
        ASSERT_NE(nullptr, color);
        device->SetRenderTargets(1, &color, nullptr, 0, -1);
        device->SetViewport(0, 0, 8, 8);
        device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
        // No SetRenderTargets follows the clear. These two calls are what make the device leave
        // the texture, and leaving it is the moment the mips are rebuilt.
        device->MarkBackBufferForClearing(false);
        device->FlushPendingState();
        const GLuint name = GLuint(GetGLTextureNameMap().Find(texture));
        // Only level 0 was cleared, so level 1 is green just when it was regenerated from it. The
        // second pass makes sure the work is not done without the flag.
        EXPECT_EQ(regenerate, TexturePixel(name, 1) == 0xFF00FF00u);
        device->DestroyRenderSurface(color);
    }
}

TEST_F(GLES20DeviceTargets, UnsuitableResolvesOnlyWarn)
{
    RenderSurfaceHandle texture = device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 1, 0);
    LogCapture log;
    // A depth surface and a null one as the first argument both end in the same warning, which is
    // why it is counted twice. Neither may stop the test.
    device->ResolveColorSurface(depth, texture);
    device->ResolveColorSurface(nullptr, texture);
    EXPECT_EQ(2u, log.CountContaining("RenderTexture: Resolving non-color surfaces."));
    device->ResolveColorSurface(texture, texture); // drawn into a texture, not a render buffer
    EXPECT_TRUE(log.Contains("RenderTexture: Resolving NULL buffers."));
    device->DestroyRenderSurface(texture);
    device->DestroyRenderSurface(depth);
}

TEST_F(GLES20DeviceTargets, FrameStartClearsTheBackBufferWhereTheDriverWantsIt)
{
    GetGraphicsCapsGLES().clearDiscardedSurfaces = true;
    // The red is put there with plain GL calls, without the device knowing, so a later black pixel
    // must come from the device's own clear.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Starting the frame only notes that a clear is due; the flush below carries it out and leaves
    // opaque black.
    device->BeginFrame();
    EXPECT_EQ(0xFF0000FFu, target->Pixel(4, 4)) << "nothing happens before the first operation";
    device->FlushPendingState();
    EXPECT_EQ(0xFF000000u, target->Pixel(4, 4));
    device->EndFrame();
    EXPECT_FALSE(device->IsInsideFrame());
}

TEST_F(GLES20DeviceTargets, DynamicQuadsDrawFromOneSharedIndexBuffer)
{
    DynamicVBO& dynamic = device->GetDynamicVBO();
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    struct ChunkVertex
    {
        float position[3];
        uint8_t color[4];
    };
    GLuint indexBuffer = 0;
    for (int frame = 0; frame < 2; ++frame)
    {
        void* vertices = nullptr;
        uint16_t* indices = nullptr;
        // Quads take no indices from the caller, hence the zero here and in the commit. The buffer
        // supplies its own, the same for every quad chunk.
        ASSERT_TRUE(dynamic.AcquireChunk(mask, 4, 0, kDrawQuads, &vertices, &indices));
        ChunkVertex* v = static_cast<ChunkVertex*>(vertices);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i)
            v[i] = {{corners[i][0], corners[i][1], 0}, {0, 255, 0, 255}};
        dynamic.CommitChunk(4, 0);
        ClearTo(0, 0, 0);
        dynamic.DrawLastChunk(bindings);
        EXPECT_EQ(0xFF00FF00u, target->Pixel(8, 8));
        const GLuint now = static_cast<DynamicGLES2VBO&>(dynamic).GetQuadIndexBuffer();
        if (frame > 0)
        {
            EXPECT_EQ(indexBuffer, now) << "made once";
        }
        indexBuffer = now;
    }
    // One draw of two triangles in each of the two passes.
    EXPECT_EQ(2u, device->GetFrameStats().drawCalls);
    EXPECT_EQ(4u, device->GetFrameStats().primitives);

    // The names of the old context mean nothing in a new one, so the index buffer goes back to 0.
    // The DynamicVBO object itself stays, and references to it remain valid.
    device->ReloadResources();
    EXPECT_EQ(&dynamic, &device->GetDynamicVBO()) << "the same buffer after a recreated context";
    EXPECT_EQ(0u, static_cast<DynamicGLES2VBO&>(dynamic).GetQuadIndexBuffer());
}

TEST_F(GLES20DeviceTargets, TheShellsChoiceMakesTheDeviceThroughTheServices)
{
    GfxDeviceServices services;
    services.createGLES20 = CreateGLES20Device;
    // The device is not chosen by the test directly: the answer 2 from this callback has to lead
    // InitializeGfxDevice to the createGLES20 function set above.
    services.renderingAPIChoice = [] { return 2; };
    SetGfxDeviceServices(services);
    {
        LogCapture log;
        ASSERT_TRUE(InitializeGfxDevice());
        EXPECT_TRUE(log.Contains("Creating OpenGLES2.0 graphics device"));
    }
    EXPECT_EQ(kGfxRendererOpenGLES20, GetGfxDevice().GetRenderer());
    EXPECT_TRUE(GetGfxDevice().UsesOpenGLClipSpace());
    // The device made here is a global one beside the fixture's own, so it is dropped before other
    // tests run.
    ResetGfxDevicesGlobals();
}

TEST_F(GLES20DeviceTargets, ShellSurfacesDrawThroughTheShellsOwnFramebuffer)
{
    // What a shell makes for an offscreen surface of its own.
    GLuint buffers[2] = {};
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 4, 4);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 4, 4);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);

    // The surface wraps a renderbuffer, so the texture name is 0 and the colour format checked
    // below is 0 as well. The textured surface at the end of the test reports 4.
    RenderSurfaceGLES2* color = SetExternalColorSurfaceGLES2(*device, nullptr, 0, buffers[0], 4, 4, true, 1, true);
    RenderSurfaceGLES2* depth = SetExternalDepthSurfaceGLES2(nullptr, buffers[1], 4, 4, false, 1, true);
    EXPECT_EQ(0u, color->colorFormat);
    EXPECT_EQ(1, depth->dimensionOrDepthFormat);
    // Ties this pair of surfaces to the shell's framebuffer. It has to come before the first
    // operation on them, because that is when the device looks for a framebuffer to bind.
    device->RegisterFramebuffer(color, depth, framebuffer);
    RenderSurfaceHandle colorHandle = color;
    device->SetRenderTargets(1, &colorHandle, depth, 0, -1);
    device->SetViewport(0, 0, 4, 4);
    device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
    GLint bound = 0;
    // Asked only after the clear, since the binding is put off until then.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLint(framebuffer), bound) << "no framebuffer of the device's own";
    EXPECT_EQ(0xFF00FF00u, CapturedPixel(*device));
    // The call gets a copy of the pointer. For a surface of the device's own it would be set to
    // null, as in the first test; here it must come back unchanged.
    device->DestroyRenderSurface(colorHandle);
    EXPECT_EQ(color, colorHandle) << "the shell's surfaces are not the device's to destroy";

    RenderSurfaceHandle backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    // The flush makes the switch to the back buffer happen now, while the shell's surfaces still
    // exist. Otherwise they would be deleted while still bound.
    device->FlushPendingState();
    DeleteExternalSurfaceGLES2(color);
    DeleteExternalSurfaceGLES2(depth);
    EXPECT_EQ(nullptr, color);
    // Deleting the surfaces frees only their descriptions. The framebuffer and renderbuffers
    // belong to the shell, a part this test plays, so it deletes them itself.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, buffers);

    // A texture the shell draws into is known by a texture id the device hands out.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    RenderSurfaceGLES2* textured = SetExternalColorSurfaceGLES2(*device, nullptr, texture, 0, 4, 4, false, 1, true);
    EXPECT_NE(0, textured->textureID);
    EXPECT_EQ(4u, textured->colorFormat);
    // The device hands out its own id, and the name map leads from it to the GL texture, so the
    // rest of the engine can treat the texture like any other.
    EXPECT_EQ(uintptr_t(texture), GetGLTextureNameMap().Find(textured->textureID));
    DeleteExternalSurfaceGLES2(textured);
    glDeleteTextures(1, &texture);
}

TEST_F(GLES20DeviceTargets, DrawnGrabbedAndReadPixelsKeepTheirColours)
{
    const TextureID texture = device->CreateTextureID();
    RenderSurfaceHandle color = device->CreateRenderColorSurface(texture, 8, 8, 1, 0, 2, 0, 0);
    ASSERT_NE(nullptr, color);
    device->SetRenderTargets(1, &color, nullptr, 0, -1);
    device->SetViewport(0, 0, 8, 8);
    device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
    // A red quad over the texture's left half.
    device->ImmediateColor(1, 0, 0, 1);
    device->ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {0, 1}, {0, -1}};
    for (const auto& xy : corners)
        device->ImmediateVertex(xy[0], xy[1], 0);
    device->ImmediateEnd();
    Image drawn(8, 1, kTexFormatRGBA32);
    // Reads row 4 across the full width. The quad covers columns 0 to 3, so pixel 1 is red and
    // pixel 6 still has the green of the clear.
    ASSERT_TRUE(device->ReadbackImage(drawn, 0, 4, 8, 1, 0, 0));
    EXPECT_EQ(0xFF0000FFu, reinterpret_cast<const uint32_t*>(drawn.GetRowPtr(0))[1]);
    EXPECT_EQ(0xFF00FF00u, reinterpret_cast<const uint32_t*>(drawn.GetRowPtr(0))[6]);

    // The back buffer, blue, grabbed over the whole texture.
    RenderSurfaceHandle backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    device->SetViewport(0, 0, kSize, kSize);
    const float blue[4] = {0, 0, 1, 1};
    device->Clear(kGfxClearColor, blue, 1.0f, 0);
    // Copies the 8×8 block that starts at (4, 4) of the back buffer. All 64 texels must turn blue,
    // so nothing of the red and green drawn earlier may remain.
    device->GrabIntoRenderTexture(nullptr, color, 4, 4, 8, 8);
    const GLuint name = GLuint(GetGLTextureNameMap().Find(texture));
    EXPECT_EQ(std::vector<uint32_t>(64, 0xFFFF0000u), ReadTexturePixels(name, 0, 8, 8));
    // Readback takes the active target, so the texture is made active again first.
    device->SetRenderTargets(1, &color, nullptr, 0, -1);
    Image grabbed(2, 2, kTexFormatRGB24);
    ASSERT_TRUE(device->ReadbackImage(grabbed, 3, 3, 2, 2, 0, 0));
    // RGB24 has three bytes a pixel, so in a row of two pixels byte 5 is the second one's blue and
    // byte 3 its red.
    EXPECT_EQ(255, grabbed.GetRowPtr(1)[5]);
    EXPECT_EQ(0, grabbed.GetRowPtr(1)[3]);
    device->DestroyRenderSurface(color);
}

TEST_F(GLES20DeviceTargets, NewTargetsReapplyTheColourMaskAndDestroyingASurfaceReissuesState)
{
    auto writesColour = []
    {
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return mask[0] == GL_TRUE && mask[1] == GL_TRUE && mask[2] == GL_TRUE && mask[3] == GL_TRUE;
    };
    const DeviceBlendState* blend = device->CreateBlendState(BlendStateDesc());
    device->SetBlendState(blend, 0.0f);
    EXPECT_TRUE(writesColour());
    // A depth-format texture takes no colour: the same blend state now masks every channel.
    RenderSurfaceHandle depthTexture = device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 0, 2, 1, 0);
    ASSERT_NE(nullptr, depthTexture);
    device->SetRenderTargets(1, &depthTexture, nullptr, 0, -1);
    // The blend state object is the same as before, but the mask it leads to depends on the
    // target. The call must therefore not be filtered out as a repeat.
    device->SetBlendState(blend, 0.0f);
    // Starts with every channel on, so the check cannot pass on values the query never wrote.
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(0, mask[0] | mask[1] | mask[2] | mask[3]);
    RenderSurfaceHandle backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    device->SetBlendState(blend, 0.0f);
    EXPECT_TRUE(writesColour());

    const DeviceDepthState* depth = device->CreateDepthState(DepthStateDesc());
    device->SetDepthState(depth);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    glDisable(GL_DEPTH_TEST); // behind the device's back
    // The device believes this state is already set and sends nothing to GL, so the test stays
    // off. That shows the filter at work before the surface is destroyed.
    device->SetDepthState(depth);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "filtered while the cache is trusted";
    // Destroying a surface makes the device drop its cached state, so the same depth state is sent
    // to GL again by the next call.
    device->DestroyRenderSurface(depthTexture);
    device->SetDepthState(depth);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

namespace
{
// The APPLE resolve as the GLES 3 context can do it: a blit of the whole read framebuffer.
int s_ResolveSize = 0;
// The resolve entry point takes no arguments, so the blit function and the size reach it through
// these file-level variables. The test has to set both before anything is resolved.
void(GL_APIENTRY* s_Blit)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) = nullptr;
void GL_APIENTRY BlitResolve()
{
    // Both rectangles are the same because GLES 3 accepts a blit from a multisampled framebuffer
    // only without moving or scaling.
    s_Blit(0, 0, s_ResolveSize, s_ResolveSize, 0, 0, s_ResolveSize, s_ResolveSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}
} // namespace

TEST_F(GLES20DeviceTargets, MultisampledTargetsAreResolvedBeforeTheyAreReadOrGrabbed)
{
    s_Blit = reinterpret_cast<decltype(s_Blit)>(GetGLProcAddress("glBlitFramebuffer"));
    auto storage = reinterpret_cast<decltype(GetGlesEntryPoints().glRenderbufferStorageMultisample)>(
        GetGLProcAddress("glRenderbufferStorageMultisample"));
    // Both functions belong to GLES 3. A context that offers only GLES 2 may lack them, and then
    // the test is skipped.
    if (s_Blit == nullptr || storage == nullptr)
        GTEST_SKIP() << "the context cannot stand in for the APPLE resolve";
    GetGlesEntryPoints().glRenderbufferStorageMultisample = storage;
    GetGlesEntryPoints().glResolveMultisampleFramebufferAPPLE = BlitResolve;
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // The detected capabilities are overridden after SetUp so that the device takes the
    // multisampled path. The fixture's reset clears them afterwards.
    gles.hasAppleMSAAResolve = gles.hasMultisampling = true;
    gles.maxSamples = 4;
    s_ResolveSize = 8;

    RenderSurfaceHandle multisampled = device->CreateRenderColorSurface(0, 8, 8, 4, 0, 2, 0, 0);
    ASSERT_NE(nullptr, multisampled);
    device->SetRenderTargets(1, &multisampled, nullptr, 0, -1);
    device->SetViewport(0, 0, 8, 8);
    device->Clear(kGfxClearColor, kGreen, 1.0f, 0);
    device->ImmediateColor(1, 0, 0, 1);
    device->ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {0, 1}, {0, -1}};
    for (const auto& xy : corners)
        device->ImmediateVertex(xy[0], xy[1], 0);
    device->ImmediateEnd();

    Image row(8, 1, kTexFormatRGBA32);
    // Samples cannot be read directly, so the device has to resolve before it reads. Red at column
    // 1 and green at column 6 show that the drawn contents arrived.
    ASSERT_TRUE(device->ReadbackImage(row, 0, 4, 8, 1, 0, 0));
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(row.GetRowPtr(0));
    EXPECT_EQ(0xFF0000FFu, pixels[1]);
    EXPECT_EQ(0xFF00FF00u, pixels[6]);
    EXPECT_EQ(0xFF0000FFu, CapturedPixel(*device));

    // A part of the target goes through a resolved copy; the whole target is resolved in place.
    const TextureID partID = device->CreateTextureID(), wholeID = device->CreateTextureID();
    RenderSurfaceHandle part = device->CreateRenderColorSurface(partID, 4, 4, 1, 0, 2, 0, 0);
    RenderSurfaceHandle whole = device->CreateRenderColorSurface(wholeID, 8, 8, 1, 0, 2, 0, 0);
    // The block starts at column 2 and the red ends after column 3, so each copied row holds two
    // red and two green pixels. Texel 0 is red and texel 3 green.
    device->GrabIntoRenderTexture(nullptr, part, 2, 2, 4, 4);
    const GLuint partName = GLuint(GetGLTextureNameMap().Find(partID));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // The grab binds a texture on its way. If the cache did not follow, a later bind could be
    // filtered out wrongly.
    EXPECT_EQ(bound, device->GetState().textures[0].texture) << "the unit cache knows what the grab bound";
    const std::vector<uint32_t> partPixels = ReadTexturePixels(partName, 0, 4, 4);
    EXPECT_EQ(0xFF0000FFu, partPixels[0]);
    EXPECT_EQ(0xFF00FF00u, partPixels[3]);
    device->GrabIntoRenderTexture(nullptr, whole, 0, 0, 8, 8);
    const std::vector<uint32_t> wholePixels = ReadTexturePixels(GLuint(GetGLTextureNameMap().Find(wholeID)), 0, 8, 8);
    // Index 56 is the first pixel of the last row and 63 its last, so the copy is checked at the
    // far end of the texture.
    EXPECT_EQ(0xFF0000FFu, wholePixels[8 * 7 + 0]);
    EXPECT_EQ(0xFF00FF00u, wholePixels[8 * 7 + 7]);

    // Reading a multisampled target goes through another framebuffer for a while. The binding
    // before and after must match, or later draws would land in the wrong place.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    Image again(8, 1, kTexFormatRGBA32);
    ASSERT_TRUE(device->ReadbackImage(again, 0, 0, 8, 1, 0, 0));
    EXPECT_EQ(0xFF0000FFu, reinterpret_cast<const uint32_t*>(again.GetRowPtr(0))[0]) << "still drawing into the target";
    GLint after = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(framebuffer, after);
    // Pointers are listed, not handles, because destroying a surface also writes to the caller's
    // handle.
    for (RenderSurfaceHandle* surface : {&part, &whole, &multisampled})
        device->DestroyRenderSurface(*surface);
}

namespace
{
std::vector<int> s_PluginEvents;
void ClearToRedPlugin(int eventID)
{
    // The event is recorded and the current framebuffer cleared with plain GL calls, as a plug-in
    // would do it. The red therefore shows which target was bound when the callback ran.
    s_PluginEvents.push_back(eventID);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
void SecondPlugin(int eventID)
{
    // The offset tells the two callbacks apart in the shared list: event 7 is recorded as 7 by the
    // first and as 1007 here.
    s_PluginEvents.push_back(1000 + eventID);
}
} // namespace

TEST_F(GLES20DeviceTargets, APluginDrawsIntoThePendingTargetAndTheDeviceForgetsItsState)
{
    // The list is a global and would keep the events of an earlier run of this test.
    s_PluginEvents.clear();
    const TextureID texture = device->CreateTextureID();
    RenderSurfaceHandle color = device->CreateRenderColorSurface(texture, 8, 8, 1, 0, 2, 0, 0);
    ASSERT_NE(nullptr, color);
    device->IssuePluginEvent(3); // nothing registered, no current device: nothing happens
    RegisterPluginRenderEventCallback(ClearToRedPlugin);
    RegisterPluginRenderEventCallback(SecondPlugin);
    // Registering the same callback a second time must not make it run twice.
    RegisterPluginRenderEventCallback(ClearToRedPlugin);
    device->IssuePluginEvent(4);
    EXPECT_TRUE(s_PluginEvents.empty()) << "without a current device";

    device->Clear(kGfxClearColor, kGreen, 1.0f, 0); // the back buffer
    ASSERT_EQ(0xFF00FF00u, target->Pixel(3, 3));
    // Plug-in events are passed on only while a current device is set, so the fixture's device
    // takes that role until the event is done.
    SetGfxDevice(device.get());
    BlendStateDesc silentDesc;
    silentDesc.renderTargetWriteMask = 0;
    const DeviceBlendState* silent = device->CreateBlendState(silentDesc);
    // With a write mask of 0 the device turns off every colour channel in GL and remembers that it
    // did.
    device->SetBlendState(silent, 0);
    device->SetRenderTargets(1, &color, nullptr, 0, -1); // bound at the next operation only
    // GL clears obey the colour mask, so without this line the callback's red clear would change
    // nothing. The device is not told, and its cached mask is now out of date.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);     // the plug-in's own state
    device->IssuePluginEvent(7);
    SetGfxDevice(nullptr);
    EXPECT_EQ((std::vector<int>{7, 1007}), s_PluginEvents) << "each callback once, in registration order";

    const GLuint name = GLuint(GetGLTextureNameMap().Find(texture));
    EXPECT_EQ(0xFF0000FFu, TexturePixel(name, 0)) << "the plug-in cleared the render texture";
    // The device no longer trusts its caches: the same blend state is applied again.
    device->SetBlendState(silent, 0);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(GL_FALSE, mask[0]);
    // Opens the mask again, since it is context state and would otherwise block colour writes that
    // follow.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    RenderSurfaceHandle backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    device->FlushPendingState();
    // Green here and red in the texture together show that the pending target was bound before the
    // callbacks ran, not after.
    EXPECT_EQ(0xFF00FF00u, target->Pixel(3, 3)) << "the back buffer kept its colour";
    device->DestroyRenderSurface(color);
    // The callbacks are registered globally, so they are removed before another test can issue an
    // event.
    ResetPluginRenderCallbacks();
}
