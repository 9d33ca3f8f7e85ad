/*
 * Checks the camera's matrices and the conversions built on them. The first tests let the
 * projection follow the field of view, aspect, size and transform, then take points from screen or
 * viewport to world and back. The last ones set a projection by hand and check what the camera
 * reads out of it: the near and far distances, and a plain projection for culling when the one set
 * is oblique.
 */
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

namespace
{
using CameraProjectionTest = CameraTest;

// The cast is unchecked and relies on MakeCamera giving the object a Transform.
Transform& TransformOf(Camera& camera)
{
    return *static_cast<Transform*>(camera.GetGameObject()->GetTransform());
}

// Compares per axis, so a failure names the axis; a tolerance of 0 asks for exact values.
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST_F(CameraProjectionTest, ImplicitMatricesFollowSettingsAndTransform)
{
    Camera* camera = MakeCamera();
    EXPECT_NEAR(1024.0f / 768.0f, camera->GetAspect(), 1e-6f);
    camera->SetAspect(2);
    // Half of the 60 degree default field of view is 30, whose cotangent is about 1.732. With
    // aspect 2, the x scale is half of that, 0.866.
    const float cot = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(cot / 2, camera->GetProjectionMatrix().Get(0, 0), 1e-5f);
    EXPECT_NEAR(cot, camera->GetProjectionMatrix().Get(1, 1), 1e-5f);
    // This -1 puts the negated view z into w, which the perspective divide uses; the orthographic
    // case below has 1 in the corner instead and so w stays 1.
    EXPECT_FLOAT_EQ(-1, camera->GetProjectionMatrix().Get(3, 2));

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4);
    // The size 4 is half the view's height; aspect 2 makes half the width 8, hence 1/8 and 1/4.
    EXPECT_FLOAT_EQ(1.0f / 8, camera->GetProjectionMatrix().Get(0, 0));
    EXPECT_FLOAT_EQ(1.0f / 4, camera->GetProjectionMatrix().Get(1, 1));
    EXPECT_FLOAT_EQ(1, camera->GetProjectionMatrix().Get(3, 3));

    // The camera looks down its own -z: a point in front of it lands on the negative z axis of view space.
    TransformOf(*camera).SetPosition(Vector3f(1, 2, 3));
    const Vector3f inView = camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(1, 2, 8));
    ExpectNear(Vector3f(0, 0, -5), inView, 1e-5f);
}

TEST_F(CameraProjectionTest, ScreenPointAtDepthTenRoundTrips)
{
    Camera* camera = MakeCamera();
    TransformOf(*camera).SetPosition(Vector3f(3, -1, 2));
    // Tilted about two axes and of unit length (0.01 + 0.09 + 0.9 = 1), so a mixed-up axis would
    // not cancel out.
    TransformOf(*camera).SetRotation(Quaternionf(0.1f, 0.3f, 0, 0.948683f));
    // The middle of the 1024 by 768 screen and two points near its edges; z is the distance from
    // the camera, here 10.
    for (const Vector3f& screen : {Vector3f(512, 384, 10), Vector3f(10, 700, 10), Vector3f(1000, 5, 10)})
    {
        bool ok = false;
        const Vector3f world = camera->ScreenToWorldPoint(screen, &ok);
        ASSERT_TRUE(ok);
        bool backOk = false;
        const Vector3f back = camera->WorldToScreenPoint(world, &backOk);
        ASSERT_TRUE(backOk);
        ExpectNear(screen, back, 2e-3f);
    }
    const Vector3f viewport = camera->WorldToViewportPoint(camera->ViewportToWorldPoint(Vector3f(0.25f, 0.75f, 10)));
    ExpectNear(Vector3f(0.25f, 0.75f, 10), viewport, 1e-4f);
}

TEST_F(CameraProjectionTest, PointOnTheCameraPlaneFails)
{
    Camera* camera = MakeCamera();
    // Starts as true, so the false below must have been written by the call.
    bool ok = true;
    // With z 0 the point lies in the camera's own plane, where w is 0 and the divide is
    // impossible; the result is then the zero vector.
    const Vector3f screen = camera->WorldToScreenPoint(Vector3f(1, 0, 0), &ok);
    EXPECT_FALSE(ok);
    ExpectNear(Vector3f(0, 0, 0), screen, 0);
}

TEST_F(CameraProjectionTest, OrthographicRaysRunAlongTheViewFromTheNearPlane)
{
    Camera* camera = MakeCamera();
    camera->SetOrthographic(true);
    TransformOf(*camera).SetPosition(Vector3f(0, 0, -10));
    for (const Vector3f& screen : {Vector3f(0, 0, 0), Vector3f(512, 384, 0), Vector3f(900, 100, 0)})
    {
        const Ray ray = camera->ScreenPointToRay(screen);
        ExpectNear(Vector3f(0, 0, 1), ray.m_Direction, 1e-5f);
        // The origin sits on the near plane, -10 + 0.3 = -9.7, whichever pixel is asked for.
        EXPECT_NEAR(-10 + camera->GetNear(), ray.m_Origin.z, 1e-4f);
    }
}

TEST_F(CameraProjectionTest, ObliqueProjectionKeepsTheLastNonObliqueForCulling)
{
    Camera* camera = MakeCamera();
    Matrix4x4f frustum;
    frustum.SetPerspective(50, 1.5f, 0.5f, 100);
    camera->SetNear(0.5f);
    camera->SetProjectionMatrix(frustum);
    Matrix4x4f oblique = frustum;
    // Nonzero x and y terms in the depth row tilt the near plane, which is what makes the matrix
    // oblique.
    oblique.Get(2, 0) = 0.3f;
    oblique.Get(2, 1) = -0.2f;
    camera->SetProjectionMatrix(oblique);
    EXPECT_FLOAT_EQ(0.3f, camera->GetProjectionMatrix().Get(2, 0));

    camera->SetFar(100);
    Matrix4x4f expected;
    expected.SetPerspective(50, 1.5f, 2, 100);
    // The 50 degrees and the 1.5 aspect survive from the last plain matrix, while the near
    // distance 2 comes from the argument. The tilt must not show up here.
    const Matrix4x4f culling = camera->GetCullingProjection(2);
    EXPECT_TRUE(CompareApproximately(expected, culling, 1e-4f));

    camera->ResetProjectionMatrix();
    // After the reset the near distance is the setting 0.5 again.
    EXPECT_NEAR(0.5f, camera->GetProjectionNear(), 1e-6f);
}

TEST_F(CameraProjectionTest, CustomProjectionNearAndFarAreReadFromTheMatrix)
{
    Camera* camera = MakeCamera();
    Matrix4x4f custom;
    // Near 2 and far 50 differ from the camera's settings of 0.3 and 1000, so the values read
    // below must come from the matrix.
    custom.SetPerspective(60, 1, 2, 50);
    camera->SetProjectionMatrix(custom);
    EXPECT_NEAR(2, camera->GetProjectionNear(), 1e-3f);
    EXPECT_NEAR(50, camera->GetProjectionFar(), 1e-2f);
}
} // namespace
