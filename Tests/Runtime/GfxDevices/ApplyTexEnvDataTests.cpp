/*
 * Checks how one TexEnvData record becomes device calls, by applying it to two units and comparing
 * the text that a recording device keeps of them.
 */
#include <cstring>

#include "GfxDevicesTest.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
class ApplyTexEnvDataTest : public GfxDevicesTest
{
};

TEST_F(ApplyTexEnvDataTest, BindsTheTextureAndTheFixedFunctionUnitsTransform)
{
    RecordingGfxDevice& device = MakeRecordingGfxDeviceCurrent();
    TexEnvData data;
    std::memset(&data, 0, sizeof(data));
    data.textureID = 9;
    data.mipBias = 0.5f;
    // The low bits hold the dimension 4, which comes back as the fifth SetTexture argument.
    data.flags = 4 | (3 << kTexEnvTexGenShift) | kTexEnvIdentityMatrix;
    data.matrix[0] = data.matrix[5] = data.matrix[10] = data.matrix[15] = 1.0f;
    device.ClearCalls();

    GfxDevice::ApplyTexEnvData(7, 2, data);
    GfxDevice::ApplyTexEnvData(8, 8, data);
    ASSERT_EQ(3u, device.Calls().size());
    EXPECT_EQ("SetTexture(2, 7, 2, 9, 4, 0.5)", device.Calls()[0]);
    // A find result of 0 is a prefix match, so the matrix argument is not compared.
    EXPECT_EQ(0u, device.Calls()[1].find("SetTextureTransform(7, 4, 3, 1, ")) << device.Calls()[1];
    // Units past the fixed-function stages have no transform.
    EXPECT_EQ("SetTexture(2, 8, 8, 9, 4, 0.5)", device.Calls()[2]);
}
} // namespace
