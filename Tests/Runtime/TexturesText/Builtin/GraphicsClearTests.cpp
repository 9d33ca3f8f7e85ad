#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/TexturesText/Builtin/GraphicsClear.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
int gPassApplied = -1;
bool gClearShaderUsable = true;

// A 64 × 32 active target.
class TargetDevice : public RecordingGfxDevice
{
  public:
    int GetCurrentTargetWidth() const override { return 64; }
    int GetCurrentTargetHeight() const override { return 32; }
    size_t Count(const std::string& fragment) const
    {
        size_t count = 0;
        for (const std::string& call : Calls())
            count += call.find(fragment) != std::string::npos;
        return count;
    }
};

class GraphicsClearTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gPassApplied = -1;
        gClearShaderUsable = true;
        TexturesTextServices services;
        services.applyInternalClearPass = [](int pass)
        {
            gPassApplied = pass;
            return gClearShaderUsable;
        };
        SetTexturesTextServices(services);
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        SetTexturesTextServices(TexturesTextServices());
    }

    TargetDevice m_Device;
};

TEST_F(GraphicsClearTest, AFullViewportClearsThroughTheDeviceAndAPartialOneDrawsAQuad)
{
    const float color[4] = {1, 0, 0, 1};
    m_Device.SetViewport(0, 0, 64, 32);
    m_Device.ClearCalls();
    GraphicsClear(3, color, 1.0f, 0);
    EXPECT_EQ(1u, m_Device.Count("Clear("));
    EXPECT_EQ(0u, m_Device.Count("ImmediateBegin"));

    m_Device.SetViewport(10, 0, 54, 32);
    m_Device.SetWireframe(true);
    m_Device.ClearCalls();
    GraphicsClear(7, color, 1.0f, 0);
    EXPECT_EQ(0u, m_Device.Count("Clear("));
    EXPECT_EQ(7, gPassApplied);
    EXPECT_EQ(1u, m_Device.Count("ImmediateBegin(2)")); // quads
    EXPECT_EQ(1u, m_Device.Count("ImmediateEnd"));
    // The wireframe state is off for the quad and back afterwards.
    EXPECT_TRUE(m_Device.GetWireframe());
    EXPECT_EQ(1u, m_Device.Count("SetWireframe(0)"));
}

TEST_F(GraphicsClearTest, AClearShaderWithoutEightPassesDrawsNothing)
{
    gClearShaderUsable = false;
    const float color[4] = {0, 0, 0, 1};
    m_Device.SetViewport(10, 0, 10, 10);
    m_Device.ClearCalls();
    GraphicsClear(1, color, 1.0f, 0);
    EXPECT_EQ(1, gPassApplied);
    EXPECT_EQ(0u, m_Device.Count("Immediate"));
    EXPECT_EQ(0u, m_Device.Count("Clear("));
}
} // namespace
