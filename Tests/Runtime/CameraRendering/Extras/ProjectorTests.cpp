// Projectors: the render-manager key from the material's queue, the load-time repairs and the
// orthographic projection.
#include "Runtime/CameraRendering/Projector/Projector.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"

namespace
{
class ProjectorTest : public CameraTest
{
  protected:
    // Creating a material from shader source needs the texture and shading classes registered as
    // well as those of the camera fixture.
    void RegisterMoreClasses() override
    {
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
    }
    Projector* MakeProjector()
    {
        // The components are made from their class names, with a null pointer ending the list. The
        // projector belongs to the game object, so the caller gets a pointer it must not delete by
        // itself.
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Projector", "Transform", "Projector", nullptr);
        return gameObject->QueryComponent<Projector>();
    }
};
} // namespace

TEST_F(ProjectorTest, DefaultQueueAndNoMaterialDrawAfterTheOpaqueObjects)
{
    Projector* projector = MakeProjector();
    EXPECT_EQ(2501, projector->GetQueueKey());
    Norvo::Material* material =
        Norvo::Material::CreateMaterialFromSource("Shader \"P\" { SubShader { Pass { Color (1, 1, 1, 1) } } }", 0);
    ASSERT_NE(nullptr, material);
    projector->m_Material = material;
    // The material reports 2000, yet the key stays at 2501, the same as with no material. 2501 is
    // not a lower limit, though: the custom queue 2450 below comes through unchanged.
    ASSERT_EQ(2000, material->GetRenderQueue());
    EXPECT_EQ(2501, projector->GetQueueKey());
    material->SetCustomRenderQueue(2450);
    EXPECT_EQ(2450, projector->GetQueueKey());
}

TEST_F(ProjectorTest, LoadTimeRepairs)
{
    // A far plane closer than 0.01 to the near plane is moved out to that distance on the side
    // where it already lies: 1 and 1 give 1.01, while 1 and 0.995 give 0.99. A perspective near
    // plane of 0 is raised to 0.01 before it could divide by zero in the projection.
    const struct
    {
        bool orthographic;
        float nearIn, farIn, nearOut, farOut;
    } cases[] = {
        {true, 1, 1, 1, 1.01f},
        {true, 1, 0.995f, 1, 0.99f},
        {false, 0, 100, 0.01f, 100},
        {false, 5, 5, 5, 5.01f},
    };
    Projector* projector = MakeProjector();
    for (const auto& c : cases)
    {
        projector->m_Orthographic = c.orthographic;
        projector->m_NearClipPlane = c.nearIn;
        projector->m_FarClipPlane = c.farIn;
        projector->CheckConsistency();
        EXPECT_FLOAT_EQ(c.nearOut, projector->m_NearClipPlane) << c.orthographic << " " << c.nearIn;
        EXPECT_FLOAT_EQ(c.farOut, projector->m_FarClipPlane) << c.orthographic << " " << c.farIn;
    }
    // Values too close to zero are pushed out to a magnitude of 1e-8 with their sign kept, so
    // -1e-9 becomes -1e-8 and 0 becomes the positive value.
    projector->m_FieldOfView = 0;
    projector->m_AspectRatio = -1e-9f;
    projector->CheckConsistency();
    EXPECT_FLOAT_EQ(1e-8f, projector->m_FieldOfView);
    EXPECT_FLOAT_EQ(-1e-8f, projector->m_AspectRatio);
}

TEST_F(ProjectorTest, OrthographicProjectionSpansTheSizeAndDepthRange)
{
    Projector* projector = MakeProjector();
    projector->m_Orthographic = true;
    // The size is half the height, and the half width is size x aspect = 2 x 2 = 4. The point (4,
    // 2) is therefore the upper right corner and lands on (1, 1). The projector looks along
    // negative z, so z = -1 is the near plane and maps to -1, and z = -3 is the far plane and maps
    // to 1.
    projector->m_OrthographicSize = 2;
    projector->m_AspectRatio = 2;
    projector->m_NearClipPlane = 1;
    projector->m_FarClipPlane = 3;
    const Matrix4x4f p = projector->GetProjectionMatrix();
    const Vector3f corner = p.MultiplyPoint3(Vector3f(4, 2, -3));
    EXPECT_FLOAT_EQ(1, corner.x);
    EXPECT_FLOAT_EQ(1, corner.y);
    EXPECT_FLOAT_EQ(-1, p.MultiplyPoint3(Vector3f(0, 0, -1)).z);
    EXPECT_FLOAT_EQ(1, corner.z);
}
