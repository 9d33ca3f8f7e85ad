/*
 * Drives the OpenGL ES display path on real level 2 and level 3 contexts and reads the results
 * back as pixels, GL names and rebuild counters. The fixture sets up the helper, the display
 * manager and a 64 x 32 view; each test then has the main connection build its surface for given
 * parameters. Frames are drawn into the target or multisample framebuffer when there is one, and
 * preparing and presenting carries them to the system framebuffer. Capabilities, the current
 * device and the display manager are global, so teardown resets them for the next test.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/Norvo/Display/DisplayConnection.h"
#include "Classes/Norvo/Display/DisplayManager.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/Display/GlesHelper.h"
#include "Classes/Norvo/Display/SystemBlitGLES.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/ShellMediaInstall.h"
#include "Classes/UI/ShellView.h"
#include "Platform/UIKit/HeadlessWindowBackend.h"
#include "Runtime/Bindings/MediaBindingServices.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/ShaderBinaryCache.h"
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Tests/Classes/Norvo/HeapAllocationCount.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Packed as red, green, blue, alpha from the top byte down, the layout PixelOf returns, so the two
// compare directly.
const uint32_t kRed = 0xff0000ffu, kBlue = 0x0000ffffu, kGreen = 0x00ff00ffu;

// Leaves the framebuffer bound. Red lands in the top byte: bytes 255, 0, 0, 255 give 0xff0000ff,
// which is kRed.
uint32_t PixelOf(GLuint framebuffer, int x, int y)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// glClear ignores the viewport but obeys the scissor, which is what confines the colour to the
// rectangle. Alpha is written as 1 whatever the low byte of rgba says, so a colour reads back
// equal only if that byte is ff, as in the three constants. The scissor test is switched off again
// so that later clears and draws are not cut.
void ClearRect(GLuint framebuffer, int x, int y, int w, int h, uint32_t rgba)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor((rgba >> 24) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// A size of -1 x -1 asks for the screen's own size, here 64 x 32. By default there is no
// multisampling and the depth is 24-bit.
RenderingSurfaceParams Params(int renderW, int renderH, int msaa = 0, bool depth24 = true)
{
    RenderingSurfaceParams params;
    params.renderW = renderW;
    params.renderH = renderH;
    params.msaaSamples = msaa;
    params.use24bitDepth = depth24;
    return params;
}

// The main display of a 64 x 32 headless window on a real OpenGL ES context of the given level, with the
// capabilities that level gives.
class GlesSurfaceTest : public ::testing::TestWithParam<int>
{
  protected:
    void SetUp() override
    {
        std::string why;
        if (!GetDefaultRenderingApiProbes().gles(GetParam(), &why))
            GTEST_SKIP() << "no OpenGL ES " << GetParam() << " context here: " << why;
        // The capabilities of the level are set before the display manager and the surfaces that
        // depend on them are made.
        InitRenderingGLESForAPI(GetParam());
        DisplayManager::Initialize(m_Window);
        m_View.SetBounds(64, 32);
        Main().SetMainView(&m_View, nullptr);
    }
    // gtest runs this after a skipped SetUp as well, and many tests make no device, hence the null
    // check. The display manager with its surfaces goes first, while the device still exists.
    void TearDown() override
    {
        DestroyDisplayManager();
        if (m_Device)
        {
            // The global pointer is cleared before the delete, so nothing can reach the device
            // through it afterwards.
            SetGfxDevice(nullptr);
            NORVO_DELETE(m_Device, kMemGfxDevice);
        }
        ForgetSystemBlitGLES();
        ResetRenderingGLES();
    }
    DisplayConnection& Main() { return *DisplayManager::Instance().MainDisplay(); }
    NorvoDisplaySurfaceGLES& Surface() { return *Main().SurfaceGLES(); }
    // Only for tests that render through the engine or need its capability detection; the others
    // drive the surfaces with plain GL calls.
    void MakeDevice()
    {
        LogCapture quiet; // the detection prints the driver strings
        m_Device = GetParam() == 3 ? CreateGLES30Device() : CreateGLES20Device();
        SetGfxDevice(m_Device);
    }

    HeadlessWindowBackend m_Window{64, 32};
    ShellView m_View;
    GfxThreadableDevice* m_Device = nullptr;
};
} // namespace

TEST_P(GlesSurfaceTest, AtTheScreensSizeTheEngineRendersStraightIntoTheSystemFramebuffer)
{
    // Neither scaling nor multisampling is asked for, so no intermediate framebuffer is needed and
    // the depth buffer serves the system framebuffer itself.
    Main().RecreateSurface(Params(-1, -1));
    const NorvoDisplaySurfaceGLES& s = Surface();
    EXPECT_EQ(s.targetW, 64u);
    EXPECT_EQ(s.systemH, 32u);
    EXPECT_NE(s.systemFB, 0u);
    EXPECT_NE(s.depthRB, 0u);
    EXPECT_EQ(s.targetFB, 0u) << "no off-screen target";
    EXPECT_EQ(s.msaaFB, 0u);
    EXPECT_EQ(s.systemColorBuffer, nullptr);
    EXPECT_EQ(s.systemDepthBuffer, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, s.systemFB);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
}

TEST_P(GlesSurfaceTest, ALowerRenderingSizeIsDrawnScaledOverTheScreenAtPresent)
{
    Main().RecreateSurface(Params(32, 16));
    NorvoDisplaySurfaceGLES& s = Surface();
    ASSERT_NE(s.targetFB, 0u);
    glBindTexture(GL_TEXTURE_2D, s.targetColorRT);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    // The target's halves are red for columns 0 to 15 and blue for 16 to 31. The screen starts
    // green, so red or blue found there must have come from the blit.
    ClearRect(s.targetFB, 0, 0, 16, 16, kRed);
    ClearRect(s.targetFB, 16, 0, 16, 16, kBlue);
    ClearRect(s.systemFB, 0, 0, 64, 32, kGreen);

    PreparePresentGLES(&s);
    PresentGLES(&s); // headless: shown nowhere
    // The scale is 2, so screen column 30 samples around target column 15 and column 34 around 17.
    // Linear filtering mixes the colours at columns 31 and 32, which is why the probes stay off
    // the seam.
    EXPECT_EQ(PixelOf(s.systemFB, 2, 2), kRed);
    EXPECT_EQ(PixelOf(s.systemFB, 30, 30), kRed) << "the target's left half covers the screen's";
    EXPECT_EQ(PixelOf(s.systemFB, 34, 2), kBlue);
    EXPECT_EQ(PixelOf(s.systemFB, 62, 30), kBlue);
}

TEST_P(GlesSurfaceTest, OnlyTheGroupsWhoseInputsChangedAreRebuilt)
{
    Main().RecreateSurface(Params(32, 16));
    // The rows build on each other: each is compared with the state the row before it left, so
    // their order matters. The four counts are system, target, depth and engine handles. A new
    // rendering size leaves the system group alone, while a new screen size rebuilds all four even
    // though the rendering size stays 48 x 24.
    const struct
    {
        const char* change;
        RenderingSurfaceParams params;
        double viewWidth;
        SurfaceRecreations rebuilt;
    } cases[] = {
        {"nothing", Params(32, 16), 64, {0, 0, 0, 0}},
        {"16-bit depth", Params(32, 16, 0, false), 64, {0, 0, 1, 1}},
        {"rendering size", Params(48, 24, 0, false), 64, {0, 1, 1, 1}},
        {"nothing again", Params(48, 24, 0, false), 64, {0, 0, 0, 0}},
        {"screen size", Params(48, 24, 0, false), 80, {1, 1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        m_View.SetBounds(c.viewWidth, 32);
        // Copied by value, because the counters run on over the life of the connection and only
        // the difference belongs to this row.
        const SurfaceRecreations before = Main().Recreations();
        Main().RecreateSurface(c.params);
        const SurfaceRecreations& after = Main().Recreations();
        EXPECT_EQ(after.system - before.system, c.rebuilt.system) << c.change;
        EXPECT_EQ(after.target - before.target, c.rebuilt.target) << c.change;
        EXPECT_EQ(after.depth - before.depth, c.rebuilt.depth) << c.change;
        EXPECT_EQ(after.engineHandles - before.engineHandles, c.rebuilt.engineHandles) << c.change;
    }
    EXPECT_EQ(Surface().systemW, 80u);
    EXPECT_EQ(Surface().targetW, 48u);
}

TEST_P(GlesSurfaceTest, DepthFormatFollowsThePackedDepthStencilCapability)
{
    // Overrides what the context reported. The capability is read when the depth buffer is built,
    // so it has to be set before RecreateSurface.
    GetGlesSurfaceCapabilities().hasPackedDepthStencil = false;
    Main().RecreateSurface(Params(-1, -1));
    EXPECT_EQ(Surface().depthFormat, GLenum(GL_DEPTH_COMPONENT24_OES));
    glBindFramebuffer(GL_FRAMEBUFFER, Surface().systemFB);
    // Starts at -1, which is not GL_NONE, so the check passes only if the query really wrote an
    // answer.
    GLint stencil = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &stencil);
    EXPECT_EQ(stencil, GL_NONE) << "no stencil without packed depth-stencil";

    // Each of the next two calls flips the 24-bit request, which makes depth a changed input and
    // forces a rebuild. The 16-bit request wins over the packed format, and only the 24-bit one
    // brings the stencil.
    GetGlesSurfaceCapabilities().hasPackedDepthStencil = true;
    Main().RecreateSurface(Params(-1, -1, 0, false));
    EXPECT_EQ(Surface().depthFormat, GLenum(GL_DEPTH_COMPONENT16));
    Main().RecreateSurface(Params(-1, -1, 0, true));
    EXPECT_EQ(Surface().depthFormat, GLenum(GL_DEPTH24_STENCIL8_OES));
}

TEST_P(GlesSurfaceTest, DestroyingTheSystemGroupKeepsTheTargetsDepthBuffer)
{
    Main().RecreateSurface(Params(32, 16));
    // The name is noted first, so that the checks can tell the same buffer kept from a new one
    // made in its place.
    const GLuint depth = Surface().depthRB;
    DestroySystemSurfaceGLES(&Surface());
    EXPECT_EQ(Surface().systemFB, 0u);
    EXPECT_EQ(Surface().depthRB, depth);
    EXPECT_TRUE(glIsRenderbuffer(depth));
}

TEST_P(GlesSurfaceTest, TheDevicesFrameReachesTheScreenThroughTheLowerSizedTarget)
{
    // The device exists before the surface is built, and PrepareRendering then comes before the
    // clear, so that the clear lands in the target.
    MakeDevice();
    Main().RecreateSurface(Params(32, 16));
    NorvoDisplaySurfaceGLES& s = Surface();
    ASSERT_NE(s.engineColorBuffer, nullptr);
    ASSERT_NE(s.systemColorBuffer, nullptr) << "a target exists: the system buffers are described";
    EXPECT_EQ(s.engineColorBuffer->width, 32u);

    DisplayManager::Instance().PrepareRendering();
    const float red[4] = {1, 0, 0, 1};
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    // The last pixel of the 32 x 16 target, and below the last of the 64 x 32 screen: together
    // they show that the whole area is cleared and then covered by the scaled blit.
    EXPECT_EQ(PixelOf(s.targetFB, 31, 15), kRed) << "the device renders into the target";
    DisplayManager::Instance().Present();
    DisplayManager::Instance().TeardownRendering();
    EXPECT_EQ(PixelOf(s.systemFB, 63, 31), kRed);
}

TEST_P(GlesSurfaceTest, MultisampledFramesAreResolvedBeforeTheyArePresented)
{
    if (!GetGlesSurfaceCapabilities().canMultisample)
        GTEST_SKIP() << "this level cannot multisample here";
    Main().RecreateSurface(Params(-1, -1, 4));
    NorvoDisplaySurfaceGLES& s = Surface();
    ASSERT_NE(s.msaaFB, 0u);
    EXPECT_EQ(s.targetFB, 0u);
    EXPECT_EQ(s.msaaSamples, 4);
    ClearRect(s.msaaFB, 0, 0, 64, 32, kGreen);
    ClearRect(s.systemFB, 0, 0, 64, 32, kBlue);
    // Preparing alone does the resolve; PresentGLES is not needed for the green to arrive. At the
    // screen's size there is no target between, so the samples go straight to the system
    // framebuffer, which was blue before. Pixels are read there because glReadPixels refuses a
    // multisampled framebuffer.
    PreparePresentGLES(&s);
    EXPECT_EQ(PixelOf(s.systemFB, 10, 10), kGreen);

    Main().RecreateSurface(Params(-1, -1, 1));
    EXPECT_EQ(Surface().msaaFB, 0u) << "one sample is no multisampling";
}

// Once the surfaces exist, a frame's trip through the display path (rendering set-up, resolve or blit,
// present, teardown) takes nothing from the heap, at the screen's size, at a lower size and multisampled.
TEST_P(GlesSurfaceTest, AWarmFrameOnTheSurfacePathAllocatesNothing)
{
    if (!HeapAllocationCount::Available())
        GTEST_SKIP() << "no allocation count in this build";
    MakeDevice();
    const RenderingSurfaceParams cases[] = {Params(-1, -1), Params(32, 16), Params(-1, -1, 4)};
    for (const RenderingSurfaceParams& params : cases)
    {
        // Only the multisampled case is left out where the level lacks it; the other two sizes are
        // still measured.
        if (params.msaaSamples > 1 && !GetGlesSurfaceCapabilities().canMultisample)
            continue;
        Main().RecreateSurface(params);
        DisplayManager& displays = DisplayManager::Instance();
        auto frame = [&displays]
        {
            displays.PrepareRendering();
            displays.Present();
            displays.TeardownRendering();
        };
        frame(); // the first frame may settle lazily made state
        // Counting starts here, after the surfaces are built and one frame has run, so only the
        // three repeated frames are measured.
        HeapAllocationCount count;
        for (int i = 0; i < 3; ++i)
            frame();
        EXPECT_EQ(count.Allocations(), 0u)
            << params.renderW << " x " << params.renderH << ", " << params.msaaSamples << " samples";
    }
}

// Scripts name displays by handle: 0 and the main screen's own handle reach the main surface, making it on
// first use; a handle of no screen leaves the answers as they were.
TEST_P(GlesSurfaceTest, ScriptDisplayHandlesReachTheMainSurfaceAndNoOther)
{
    InstallShellMedia();
    const MediaBindingServices& displays = GetMediaBindingServices();
    // No surface has been asked for yet in this test, so the first size query below is the one
    // that has to make it.
    const intptr_t own = DisplayHandleForScreen(Main().Screen().identity);
    for (intptr_t handle : {intptr_t(0), own})
    {
        int width = 0, height = 0;
        displays.displaySurfaceSize(handle, &width, &height);
        EXPECT_EQ(width, 64) << handle;
        EXPECT_EQ(height, 32) << handle;
    }
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    displays.displayRenderBuffers(0, &color, &depth);
    EXPECT_EQ(color, Surface().engineColorBuffer);
    EXPECT_EQ(depth, Surface().engineDepthBuffer);
    for (intptr_t handle : {own + 1, intptr_t(-3)})
    {
        // Marker values unlike the real 64 x 32: finding 5 and 6 again shows that an unknown
        // handle writes nothing, not even zeros.
        int width = 5, height = 6;
        displays.displaySurfaceSize(handle, &width, &height);
        EXPECT_EQ(width, 5) << handle;
        EXPECT_EQ(height, 6) << handle;
    }
    ResetShellMedia();
}

// Scripts empty the program-binary cache through the handheld call: its files go, its folder stays.
TEST_P(GlesSurfaceTest, ClearingTheShaderCacheFromScriptsEmptiesItsFolder)
{
    char folder[] = "/tmp/norvo_shader_cache_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    // The application folder is process-wide, so the old one is kept and put back on both ways out
    // of the test.
    const std::string previous = GetApplicationFolder();
    SetApplicationFolder(folder);
    MakeDevice(); // the capability detection looks up the binary entry points and sets the cache up
    // An empty folder name means the cache was not set up. The skip returns at once, so this
    // branch does its own clean-up first.
    if (GetShaderBinaryCacheFolder().empty())
    {
        SetApplicationFolder(previous);
        DeleteFileOrDirectoryRecursive(folder);
        GTEST_SKIP() << "the driver gives no program binaries";
    }
    const std::string file = GetShaderBinaryCacheFolder() + "0123456789abcdef0123456789abcdef";
    // The content is an arbitrary 16-byte blob, never given to the driver; the test only needs a
    // file in the folder to be removed.
    ASSERT_TRUE(WriteShaderBinary(file, 1, std::vector<uint8_t>(16, 7)));
    ASSERT_TRUE(IsRegularFile(file));
    InstallShellMedia();
    ASSERT_NE(nullptr, GetMediaBindingServices().clearShaderCache);
    GetMediaBindingServices().clearShaderCache();
    EXPECT_FALSE(IsRegularFile(file));
    EXPECT_TRUE(IsDirectory(GetShaderBinaryCacheFolder()));
    ResetShellMedia();
    // The cache is reset before its folder is deleted, so that it does not go on naming a
    // directory that is gone.
    ResetShaderBinaryCache();
    SetApplicationFolder(previous);
    DeleteFileOrDirectoryRecursive(folder);
}

// Runs each test once per level, with ES2 or ES3 as the suffix in place of gtest's plain index.
INSTANTIATE_TEST_SUITE_P(Levels, GlesSurfaceTest, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "ES" + std::to_string(info.param); });
