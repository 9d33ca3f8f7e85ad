/*
 * Covers the helpers that load matrices and viewports into a device and take clip planes out of a
 * matrix. Most tests load something into a recording device and read it back; points are projected
 * by hand to see where the corners of a rect land. The scope test joins the two halves: leaving
 * the scope must restore the matrices and also publish the planes that belong to them.
 */
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
using CameraUtilityTest = CameraTest;

// Used here only with pixel and ortho matrices, which keep w at 1, so the result can be read as
// clip space directly.
Vector3f Project(const float matrix[16], const Vector3f& p)
{
    return Matrix4x4f(matrix).MultiplyPoint3(p);
}

TEST_F(CameraUtilityTest, PixelMatrixMapsTheRectOntoClipSpace)
{
    RecordingGfxDevice device;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    device.SetViewMatrix(view.m_Data);
    LoadPixelMatrix(Rectf(10, 20, 100, 50), device, false, false);
    // With the third argument false the view stays loaded, seen by its z translation of 3; the
    // later call with true replaces it by identity.
    EXPECT_FLOAT_EQ(3, device.GetViewMatrix()[14]);
    const Vector3f low = Project(device.GetProjectionMatrix(), Vector3f(10, 20, 0));
    // The far corner of the rect: 10 + 100 = 110 and 20 + 50 = 70.
    const Vector3f high = Project(device.GetProjectionMatrix(), Vector3f(110, 70, 0));
    EXPECT_FLOAT_EQ(-1, low.x);
    EXPECT_FLOAT_EQ(-1, low.y);
    EXPECT_FLOAT_EQ(1, high.x);
    EXPECT_FLOAT_EQ(1, high.y);
    LoadPixelMatrix(Rectf(10, 20, 100, 50), device, true, false);
    EXPECT_TRUE(Matrix4x4f(device.GetViewMatrix()).IsIdentity(1e-6f));

    LoadOrtho(-1, 100, false, device);
    // After LoadOrtho the unit square's corner (1, 1) lands on clip (1, 1), so coordinates no
    // longer depend on a pixel size.
    const Vector3f corner = Project(device.GetProjectionMatrix(), Vector3f(1, 1, 0));
    EXPECT_FLOAT_EQ(1, corner.x);
    EXPECT_FLOAT_EQ(1, corner.y);
}

TEST_F(CameraUtilityTest, ViewportOfARectIsRoundedAndKeptBottomLeftOnGLES)
{
    RecordingGfxDevice device;
    // Position and size are each rounded on their own: 99.5 gives a width of 100, where rounding
    // the right edge 110.1 and subtracting 11 would give 99.
    SetViewportRect(Rectf(10.6f, 0.4f, 99.5f, 50.2f), device);
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(11, viewport[0]);
    EXPECT_EQ(0, viewport[1]);
    EXPECT_EQ(100, viewport[2]);
    EXPECT_EQ(50, viewport[3]);
}

TEST_F(CameraUtilityTest, ProjectionPlanesOfACameraFaceInwards)
{
    Camera* camera = MakeCamera();
    float planes[6][4];
    ExtractProjectionPlanes(camera->GetWorldToClipMatrix(), planes);
    // An unrotated camera at the origin looks along +z of the world: a point 10 ahead is inside all six.
    const Vector3f inside(0, 0, 10);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_GT(planes[i][0] * inside.x + planes[i][1] * inside.y + planes[i][2] * inside.z + planes[i][3], 0) << i;
        // The normals have length 1, so a plane's value at a point is a true distance.
        EXPECT_NEAR(1,
                    std::sqrt(planes[i][0] * planes[i][0] + planes[i][1] * planes[i][1] + planes[i][2] * planes[i][2]),
                    1e-5f);
    }
    // The near plane sits at the near clip distance; the far plane at the far one.
    EXPECT_NEAR(0, planes[4][2] * camera->GetNear() + planes[4][3], 1e-4f);
    // The far plane comes from matrix terms that nearly cancel in float, hence the much wider
    // tolerance than for the near plane.
    EXPECT_NEAR(0, planes[5][2] * camera->GetFar() + planes[5][3], 0.5f);
}

TEST_F(CameraUtilityTest, MatrixScopeRestoresTheMatricesAndPublishesTheirPlanes)
{
    RecordingGfxDevice device;
    Matrix4x4f projection;
    projection.SetPerspective(60, 1, 1, 10);
    device.SetProjectionMatrix(projection.m_Data);
    Matrix4x4f world;
    world.SetTranslate(Vector3f(4, 5, 6));
    device.SetWorldMatrix(world.m_Data);
    {
        // The scope's destructor does the work, so the checks have to come after the closing
        // brace.
        DeviceMatrixScope scope(device);
        LoadPixelMatrix(Rectf(0, 0, 8, 8), device, true, false);
        device.SetWorldMatrix(Matrix4x4f().m_Data);
    }
    EXPECT_TRUE(CompareApproximately(projection, Matrix4x4f(device.GetProjectionMatrix()), 1e-6f));
    EXPECT_FLOAT_EQ(6, device.GetWorldMatrix()[14]);

    float planes[6][4];
    ExtractProjectionPlanes(projection, planes);
    const int32_t nearID = GetPropertyID("norvo_CameraWorldClipPlanes4");
    // The index lookup below only makes sense for a builtin name, so the test stops here
    // otherwise.
    ASSERT_TRUE(FastPropertyName::IsBuiltin(nearID));
    const float* published = device.GetBuiltinParamValues().vectors[FastPropertyName::GetBuiltinIndex(nearID)];
    for (int c = 0; c < 4; ++c)
        EXPECT_FLOAT_EQ(planes[4][c], published[c]);
}
} // namespace
