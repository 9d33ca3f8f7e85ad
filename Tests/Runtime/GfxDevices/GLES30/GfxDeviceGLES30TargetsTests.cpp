/*
 * Checks by pixel values how the OpenGL ES 3 device draws into render surfaces, resolves, grabs,
 * reads back and destroys them. The fixture keeps created handles in one vector, and TearDown
 * rebinds the back buffer before destroying them. A typical test binds surfaces with Target,
 * clears and draws, then reads a texture through the texture name map or the back buffer through
 * target->Pixel. A null GetCurrentFramebuffer stands for the back buffer. Pixels are 32-bit words
 * with red in the lowest byte: 0xFF0000FF is opaque red, 0xFFFF0000 opaque blue.
 */
#include <cmath>

#include "Runtime/GfxDevices/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevices/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
const uint8_t kRed[4] = {255, 0, 0, 255};
const int kRGBA8 = 0;

// A triangle over the lower-left half: its diagonal edge gets partly covered pixels.
std::vector<Vertex> LowerLeftTriangle(const uint8_t rgba[4])
{
    return {{{-1, -1, 0}, {rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0, 1}},
            {{1, -1, 0}, {rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0, 1}},
            {{-1, 1, 0}, {rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0, 1}}};
}
} // namespace

class GLES30DeviceTargets : public GLES30Device
{
  protected:
    void TearDown() override
    {
        if (!IsSkipped())
        {
            RenderSurfaceHandle back = device->GetBackBufferColorSurface();
            // Bound before the loop, so that no surface is destroyed while it is still the render
            // target.
            device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
            // Taken by reference because destroying nulls the handle it is given. An entry that a
            // test has already destroyed is therefore null here, not a stale pointer.
            for (RenderSurfaceHandle& surface : surfaces)
                device->DestroyRenderSurface(surface);
        }
        GLES30Device::TearDown();
    }
    // The returned handle is a copy of the vector's entry. A test that destroys a surface early
    // must pass the entry itself: destroying through the copy would leave the old pointer in the
    // vector for TearDown to destroy again.
    RenderSurfaceHandle Color(TextureID texture, int samples, int format = kRGBA8)
    {
        surfaces.push_back(device->CreateRenderColorSurface(texture, kSize, kSize, samples, 0, 2, format, 0));
        return surfaces.back();
    }
    RenderSurfaceHandle Depth(int samples)
    {
        surfaces.push_back(device->CreateRenderDepthSurface(0, kSize, kSize, samples, 2, 2, 0));
        return surfaces.back();
    }
    void Target(RenderSurfaceHandle color, RenderSurfaceHandle depth)
    {
        device->SetRenderTargets(1, &color, depth, 0, -1);
        device->SetViewport(0, 0, kSize, kSize);
        // Untextured passes, as a material without textures sets them: making a render texture
        // bound it on unit 0.
        device->SetTextureCombinersThreadable(nullptr, nullptr, nullptr);
    }
    // The pixels of the back buffer's stand-in, or of a texture.
    std::vector<uint32_t> TexturePixels(TextureID texture) const
    {
        return ReadTexturePixels(GLuint(GetGLTextureNameMap().Find(texture)), 0, kSize, kSize);
    }

    std::vector<RenderSurfaceHandle> surfaces;
};

TEST_F(GLES30DeviceTargets, ARenderTextureIsDrawnIntoAndTheBackBufferComesBack)
{
    RenderSurfaceHandle texture = Color(101, 1);
    RenderSurfaceHandle depth = Depth(1);
    // Creating the two surfaces has not bound them, so this blue lands in the back buffer. The
    // test looks for it again after drawing elsewhere.
    ClearTo(0, 0, 1);
    Target(texture, depth);
    ASSERT_NE(nullptr, Device3().GetCurrentFramebuffer());
    EXPECT_EQ(texture, device->GetActiveRenderColorSurface(0));
    EXPECT_EQ(depth, device->GetActiveRenderDepthSurface());
    ClearTo(0, 1, 0);
    Draw(*Mesh(LowerLeftTriangle(kRed), {0, 1, 2}), 3);

    RenderSurfaceHandle back = device->GetBackBufferColorSurface();
    // Read while the texture is still bound: the first call below switches targets and adds one,
    // the second names the target already bound and adds nothing.
    const uint32_t changes = device->GetFrameStats().renderTargetChanges;
    device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
    device->SetRenderTargets(1, &back, device->GetBackBufferDepthSurface(), 0, -1);
    EXPECT_EQ(changes + 1, device->GetFrameStats().renderTargetChanges) << "the back buffer is bound once";
    EXPECT_EQ(nullptr, Device3().GetCurrentFramebuffer());
    EXPECT_EQ(0xFFFF0000u, target->Pixel(8, 8)) << "the back buffer kept its blue";

    const std::vector<uint32_t> pixels = TexturePixels(101);
    // The index is row times kSize plus column, with row 0 at the bottom. Pixel (1, 1) lies inside
    // the lower-left triangle, (14, 14) beyond its slanted edge.
    EXPECT_EQ(0xFF0000FFu, pixels[1 * kSize + 1]) << "red corner";
    EXPECT_EQ(0xFF00FF00u, pixels[14 * kSize + 14]) << "green clear";
}

TEST_F(GLES30DeviceTargets, AMultisampledTargetResolvesIntoATextureWithBlendedEdges)
{
    ASSERT_GE(GetGraphicsCapsGLES().maxSamples, 4);
    RenderSurfaceHandle msaa = Color(0, 4);
    RenderSurfaceHandle msaaDepth = Depth(4);
    // The edge check below needs several samples per pixel, so the count the surface really got is
    // checked, not just the one requested.
    ASSERT_EQ(4, msaa->samples);
    RenderSurfaceHandle resolved = Color(102, 1);
    Target(msaa, msaaDepth);
    ClearTo(0, 0, 0);
    Draw(*Mesh(LowerLeftTriangle(kRed), {0, 1, 2}), 3);
    device->ResolveColorSurface(msaa, resolved);
    EXPECT_EQ(msaa, device->GetActiveRenderColorSurface(0)) << "the resolve leaves the target bound";

    const std::vector<uint32_t> pixels = TexturePixels(102);
    EXPECT_EQ(255, Red(pixels[2 * kSize + 2]));
    EXPECT_EQ(0, Red(pixels[13 * kSize + 13]));
    // Pixels on the diagonal are partly covered: the resolve averages their samples.
    int partial = 0;
    for (int i = 0; i < kSize; ++i)
    {
        // In row i, column kSize - 1 - i has its centre exactly on the slanted edge, as its two
        // centre coordinates add up to kSize. With two of four samples covered, red averages to
        // about 128, which counts as partial; fully covered or empty pixels give 255 or 0 and do
        // not.
        const int red = Red(pixels[size_t(i) * kSize + (kSize - 1 - i)]);
        partial += red > 20 && red < 235;
    }
    EXPECT_GT(partial, 0) << "no blended edge pixel";

    // Read-back resolves the multisampled colour on its way.
    Image image(kSize, kSize, 4);
    // Depends on the resolve having left msaa bound, since read-back takes the active target.
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    // Four bytes a pixel, so 2 * 4 is the first byte of column 2, inside the triangle; row 13,
    // column 13 is outside it.
    EXPECT_EQ(255, image.GetRowPtr(2)[2 * 4]);
    EXPECT_EQ(0, image.GetRowPtr(13)[13 * 4]);
}

TEST_F(GLES30DeviceTargets, ReadBackRefusesAFloatTarget)
{
    const int kHalfFloat = 2;
    Target(Color(0, 1, kHalfFloat), nullptr);
    Image image(kSize, kSize, 4);
    // Starts after the target is set up, so the message found can only come from the read-back.
    LogCapture log;
    EXPECT_FALSE(device->ReadbackImage(image, 0, 0, kSize, kSize, 0, 0));
    EXPECT_TRUE(log.Contains("Active FBO is not compatible with screenshots"));
}

TEST_F(GLES30DeviceTargets, DestroyingTheBoundSurfaceFallsBackToTheBackBuffer)
{
    RenderSurfaceHandle texture = Color(103, 1);
    Target(texture, nullptr);
    // Binding the target has put one framebuffer in the cache. It must go with the surface, or the
    // cache would keep an entry for a texture that no longer exists.
    EXPECT_EQ(1u, Device3().GetFramebufferCache().GetFramebufferCount());
    // Passes the vector's entry, not the local copy, so that the nulled handle is the one TearDown
    // meets.
    device->DestroyRenderSurface(surfaces.back());
    EXPECT_EQ(nullptr, surfaces.back());
    EXPECT_EQ(nullptr, Device3().GetCurrentFramebuffer());
    EXPECT_EQ(0u, Device3().GetFramebufferCache().GetFramebufferCount());
    EXPECT_EQ(0, GetGLTextureNameMap().Find(103)) << "the texture went with its surface";
    // No target is set after the destruction, so red in the back buffer shows that drawing really
    // goes there, beyond what the device reports.
    ClearTo(1, 0, 0);
    EXPECT_EQ(0xFF0000FFu, target->Pixel(4, 4));
}

TEST_F(GLES30DeviceTargets, GrabbingTheBackBufferCopiesIntoTheTexture)
{
    ClearTo(0, 0, 0);
    Draw(*Mesh(LowerLeftTriangle(kRed), {0, 1, 2}), 3);
    // The grab starts at column x. In the second pass, texture pixel (2, 2) must match back buffer
    // pixel (3, 2), which checks that the source offset is honoured.
    for (int x : {0, 1})
    {
        SCOPED_TRACE(x);
        RenderSurfaceHandle texture = Color(TextureID(110 + x), 1);
        device->GrabIntoRenderTexture(nullptr, texture, x, 0, 8, 8);
        // An 8 by 8 block is read, so rows are 8 pixels long in the indices below, not kSize.
        const std::vector<uint32_t> pixels = ReadTexturePixels(GLuint(GetGLTextureNameMap().Find(110 + x)), 0, 8, 8);
        EXPECT_EQ(target->Pixel(x + 2, 2), pixels[2 * 8 + 2]);
        EXPECT_EQ(target->Pixel(x + 7, 6), pixels[6 * 8 + 7]);
    }
    EXPECT_EQ(nullptr, Device3().GetCurrentFramebuffer());
    LogCapture log;
    device->GrabIntoRenderTexture(nullptr, Color(0, 4), 0, 0, 8, 8);
    EXPECT_TRUE(log.Contains("Grabbing to MSAA RenderSurfaces is not supported"));
}

TEST_F(GLES30DeviceTargets, DepthFormatAndAbsentColourSurfacesAreDummies)
{
    const int kDepthFormat = 1;
    RenderSurfaceHandle depthFormatColor = Color(104, 1, kDepthFormat);
    // Calls the device directly because Color passes 0 as the last argument. The handle is then
    // pushed by hand so that TearDown destroys it as well.
    RenderSurfaceHandle absent = device->CreateRenderColorSurface(0, kSize, kSize, 1, 0, 2, kRGBA8, 0x40);
    surfaces.push_back(absent);
    for (RenderSurfaceHandle color : {depthFormatColor, absent})
    {
        // A dummy is a real object, not a null handle, so it can be bound like other colour
        // surfaces.
        ASSERT_NE(nullptr, color);
        EXPECT_EQ(kSurfaceDummy, static_cast<RenderSurfaceGLES30*>(color)->kind);
    }
    // Takes out an error recorded earlier, so that the check after the clear speaks for this pass.
    glGetError();
    LogCapture log;
    Target(depthFormatColor, Depth(1));
    ClearTo(1, 1, 1);
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
    EXPECT_FALSE(log.Contains("not complete")) << log.All();
}

TEST_F(GLES30DeviceTargets, BeginFrameMovesToTheBackBufferBeforeClearing)
{
    RenderSurfaceHandle texture = Color(105, 1);
    // White in the back buffer and green in the texture make the two outcomes distinct: BeginFrame
    // must turn the first black and leave the second green.
    ClearTo(1, 1, 1);
    Target(texture, nullptr);
    ClearTo(0, 1, 0);
    device->BeginFrame();
    EXPECT_EQ(nullptr, Device3().GetCurrentFramebuffer());
    EXPECT_EQ(0xFF000000u, target->Pixel(5, 5));
    EXPECT_EQ(0xFF00FF00u, TexturePixels(105)[5 * kSize + 5]) << "the render texture is left alone";
    device->EndFrame();
}

TEST_F(GLES30DeviceTargets, ResolvedDepthReachesTheDepthTextureAndTheTargetStaysBound)
{
    DepthStateDesc less;
    less.depthFunc = kFuncLess;
    device->SetDepthState(device->CreateDepthState(less));
    RenderSurfaceHandle color = Color(120, 1);
    RenderSurfaceHandle depth = Depth(1);
    Target(color, depth);
    ClearTo(0, 0, 0);
    const uint8_t blue[4] = {0, 0, 255, 255}, green[4] = {0, 255, 0, 255};
    Draw(*Quad(0, blue)); // depth 0.5 over the whole target

    RenderSurfaceHandle copyColor = Color(121, 1);
    // Depth passes 0 for the texture, so a depth surface with a texture of its own is made
    // directly and pushed for TearDown.
    surfaces.push_back(device->CreateRenderDepthSurface(122, kSize, kSize, 1, 2, 2, 0));
    RenderSurfaceHandle depthTexture = surfaces.back();
    device->ResolveDepthIntoTexture(copyColor, depthTexture);
    EXPECT_EQ(color, device->GetActiveRenderColorSurface(0)) << "the bound target stays bound";
    GLint bound = 0;
    // Asks GL itself, because the device's own record could still name the right target after the
    // resolve had bound another framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLint(Device3().GetCurrentFramebuffer()->framebuffer), bound);
    EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());

    // Drawn against the copied depth: only what is in front of 0.5 passes.
    Target(copyColor, depthTexture);
    const float black[4] = {0, 0, 0, 1};
    // Clears colour alone: clearing depth too would wipe out the copied 0.5 that the next draws
    // are tested against.
    device->Clear(kGfxClearColor, black, 1.0f, 0);
    // Depth is (z + 1) / 2, so z 0.5 gives 0.75, which is not less than 0.5 and is rejected; z
    // -0.5 gives 0.25 and passes.
    Draw(*Quad(0.5f, kRed));   // depth 0.75: behind
    Draw(*Quad(-0.5f, green)); // depth 0.25: in front
    const std::vector<uint32_t> pixels = TexturePixels(121);
    EXPECT_EQ(0xFF00FF00u, pixels[8 * kSize + 8]) << std::hex << pixels[8 * kSize + 8];
}
