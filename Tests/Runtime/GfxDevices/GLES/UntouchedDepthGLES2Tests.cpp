#include "Runtime/GfxDevices/GLES/UntouchedDepthGLES2.h"

#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"

namespace
{
const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kGreen[4] = {0, 255, 0, 255};
const uint8_t kBlue[4] = {0, 0, 255, 255};

DepthStateDesc Depth(int func, bool writes)
{
    DepthStateDesc desc;
    desc.depthFunc = func;
    desc.depthWrite = writes ? 1 : 0;
    return desc;
}
} // namespace

// Quads over the whole target: depth (z + 1) / 2 with the tests' identity transforms.
TEST_F(GLES20Device, ATestThatCannotFailIsDrawnOffUntilDepthIsWritten)
{
    const DeviceDepthState* reading = device->CreateDepthState(Depth(kFuncLEqual, false));
    const DeviceDepthState* writing = device->CreateDepthState(Depth(kFuncLEqual, true));
    ClearTo(0, 0, 0);
    device->SetDepthState(reading);
    Draw(*Quad(0.0f, kRed));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "nothing but the far value to test against";
    EXPECT_EQ(0xFF0000FFu, target->Pixel(8, 8));

    device->SetDepthState(writing);
    Draw(*Quad(-0.5f, kGreen));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    device->SetDepthState(reading);
    Draw(*Quad(0.5f, kBlue));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "the green quad's depth is in the buffer now";
    EXPECT_EQ(0xFF00FF00u, target->Pixel(8, 8)) << "the farther blue quad is hidden behind the green one";

    ClearTo(0, 0, 0);
    device->SetDepthState(reading);
    Draw(*Quad(0.5f, kBlue));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "cleared to the far value again";
    EXPECT_EQ(0xFFFF0000u, target->Pixel(8, 8));
}

TEST_F(GLES20Device, OnlyLessOrEqualAndAlwaysWithoutWritesAreDrawnOff)
{
    const struct
    {
        int func;
        bool writes;
        bool drawnOff;
    } cases[] = {
        {kFuncLEqual, false, true},   {kFuncAlways, false, true}, {kFuncLess, false, false},
        {kFuncGreater, false, false}, {kFuncEqual, false, false}, {kFuncLEqual, true, false},
    };
    for (const auto& c : cases)
    {
        ClearTo(0, 0, 0);
        device->SetDepthState(device->CreateDepthState(Depth(c.func, c.writes)));
        Draw(*Quad(0.0f, kRed));
        EXPECT_EQ(!c.drawnOff, glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) << "func " << c.func << " writes " << c.writes;
    }
}

TEST_F(GLES20Device, ADepthBufferNotClearedWholeToTheFarValueKeepsTheTest)
{
    const DeviceDepthState* reading = device->CreateDepthState(Depth(kFuncLEqual, false));
    const float black[4] = {0, 0, 0, 1};
    device->Clear(kGfxClearColor | kGfxClearDepth, black, 0.5f, 0);
    device->SetDepthState(reading);
    Draw(*Quad(0.5f, kRed));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "cleared to 0.5";
    EXPECT_EQ(0xFF000000u, target->Pixel(8, 8)) << "the quad at depth 0.75 is behind the cleared depth";

    ClearTo(0, 0, 0);
    device->SetScissorRect(0, 0, 8, 8);
    device->Clear(kGfxClearDepth, black, 0.25f, 0);
    device->DisableScissor();
    device->Clear(kGfxClearDepth, black, 1.0f, 0); // whole again
    device->SetScissorRect(0, 0, 8, 8);
    device->Clear(kGfxClearDepth, black, 0.25f, 0);
    device->DisableScissor();
    device->SetDepthState(reading);
    Draw(*Quad(0.0f, kRed));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "a part cleared to 0.25";
    EXPECT_EQ(0xFF000000u, target->Pixel(4, 4));
    EXPECT_EQ(0xFF0000FFu, target->Pixel(12, 12));
}

TEST_F(GLES20Device, AnotherFramebufferBoundSinceTheClearKeepsTheTest)
{
    ClearTo(0, 0, 0);
    device->SetDepthState(device->CreateDepthState(Depth(kFuncLEqual, false)));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    ReadbackTarget other(kSize, kSize); // bound while it lives
    ASSERT_TRUE(other.Complete());
    Draw(*Quad(0.0f, kRed));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "the other framebuffer's depth is unknown";
}
