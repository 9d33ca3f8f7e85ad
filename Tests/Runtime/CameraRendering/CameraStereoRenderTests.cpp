// Stereo cameras: each eye's shifted view and projection, the eye selection around both renders and
// the camera's own matrices afterwards.
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraStereoRender.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// Logs the eye selections and the x translation of every view matrix the camera loads.
class StereoLogDevice : public RecordingGfxDevice
{
  public:
    // Only logged, so the order of eye selections can be compared as one list of strings.
    void SetStereoTarget(int eye) override { log.push_back("eye " + std::to_string(eye)); }
    void SetViewMatrix(const float matrix[16]) override
    {
        // Forwarding to the base keeps the recorded device state right; the list below is an extra
        // on top of it.
        RecordingGfxDevice::SetViewMatrix(matrix);
        // Element 12 of the column-major array is the x translation, the same value Get(0, 3)
        // reads from a Matrix4x4f.
        viewX.push_back(matrix[12]);
    }
    std::vector<std::string> log;
    std::vector<float> viewX;
};

class StereoCameraTest : public CameraTest
{
  protected:
    void TearDown() override
    {
        // Keywords and the current device are global state, so what one test's render leaves
        // behind would otherwise reach the next test.
        g_ShaderKeywords.Reset();
        ResetGfxDeviceGlobals();
        CameraTest::TearDown();
    }
    static Camera* MakeStereoCamera()
    {
        Camera* camera = MakeCamera();
        // At 90 degrees and aspect 1 the projection's x scale is 1 / tan(45) = 1, which keeps the
        // expected shifts free of any scale factor.
        camera->SetFieldOfView(90);
        camera->SetAspect(1);
        return camera;
    }
};
} // namespace

TEST_F(StereoCameraTest, EachEyeShiftsItsViewAndProjectionByHalfTheSeparation)
{
    Camera* camera = MakeStereoCamera();
    const Matrix4x4f view = camera->GetWorldToCameraMatrix();
    const Matrix4x4f projection = camera->GetProjectionMatrix();
    // Separation 0.022 and convergence 10 by default.
    const struct
    {
        // The view moves by side x 0.022 / 2, so -0.011 for the left eye. The projection moves by
        // that amount over the convergence with the sign turned: 0.011 / 10 = 0.0011.
        float side, viewShift, projectionShift;
    } cases[] = {{-1, -0.011f, 0.0011f}, {1, 0.011f, -0.0011f}};
    for (const auto& c : cases)
    {
        Matrix4x4f eyeView, eyeProjection;
        GetStereoEyeMatrices(*camera, c.side, eyeView, eyeProjection);
        EXPECT_NEAR(c.viewShift, eyeView.Get(0, 3) - view.Get(0, 3), 1e-6f) << c.side;
        EXPECT_NEAR(c.projectionShift, eyeProjection.Get(0, 2) - projection.Get(0, 2), 1e-6f) << c.side;
        EXPECT_EQ(projection.Get(0, 0), eyeProjection.Get(0, 0));
    }
}

TEST_F(StereoCameraTest, AZeroConvergenceOnlyMovesTheEyesApart)
{
    Camera* camera = MakeStereoCamera();
    // A zero convergence cannot be divided by, so the projection must come out exactly as the
    // camera's own while the view shift stays.
    camera->StereoConvergence() = 0;
    Matrix4x4f eyeView, eyeProjection;
    GetStereoEyeMatrices(*camera, -1, eyeView, eyeProjection);
    EXPECT_EQ(camera->GetProjectionMatrix().Get(0, 2), eyeProjection.Get(0, 2));
    EXPECT_NEAR(-0.011f, eyeView.Get(0, 3) - camera->GetWorldToCameraMatrix().Get(0, 3), 1e-6f);
}

TEST_F(StereoCameraTest, BothEyesRenderBetweenEyeSelectionsAndTheCameraKeepsItsMatrices)
{
    StereoLogDevice* device = NORVO_NEW(StereoLogDevice, kMemGfxDevice);
    SetGfxDevice(device);
    InitializeBuiltinParamNames();
    Camera* camera = MakeStereoCamera();
    // Read before the render, so the last check compares against a value the stereo code had no
    // chance to touch.
    const float cameraX = camera->GetWorldToCameraMatrix().Get(0, 3);

    device->BeginFrame();
    camera->StereoRender(RenderManager::kRenderFlagFrame);
    device->EndFrame();

    // The closing "eye 0" puts the selection back, so whatever is drawn after a stereo camera does
    // not land in the right eye.
    EXPECT_EQ((std::vector<std::string>{"eye 0", "eye 1", "eye 0"}), device->log);
    ASSERT_FALSE(device->viewX.empty());
    // The left eye's render loads its view first, the right eye's last.
    EXPECT_NEAR(cameraX - 0.011f, device->viewX.front(), 1e-6f);
    EXPECT_NEAR(cameraX + 0.011f, device->viewX.back(), 1e-6f);
    // The eye projections are explicit overrides. If one stayed set, the camera would stop
    // following its own field of view and aspect.
    EXPECT_TRUE(camera->HasImplicitProjectionMatrix());
    EXPECT_EQ(cameraX, camera->GetWorldToCameraMatrix().Get(0, 3));
}

TEST_F(StereoCameraTest, ADisabledCameraIsCulledForBothEyesButNotRendered)
{
    StereoLogDevice* device = NORVO_NEW(StereoLogDevice, kMemGfxDevice);
    SetGfxDevice(device);
    Camera* camera = MakeStereoCamera();
    camera->SetEnabled(false);
    camera->StereoRender(RenderManager::kRenderFlagFrame);
    // Not even the closing "eye 0" may appear: a camera that draws nothing leaves the device's eye
    // selection alone.
    EXPECT_TRUE(device->log.empty());
    EXPECT_TRUE(camera->HasImplicitProjectionMatrix());
}
