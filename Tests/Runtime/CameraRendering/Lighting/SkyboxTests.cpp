// The skybox: which material a camera draws, the depth its cube lands at, and the draws per pass count.
#include "Runtime/CameraRendering/Lighting/Skybox.h"

#include <string>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Shading/Material.h"
#include "Tests/Runtime/CameraRendering/Lighting/LightingTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
// Builds shader source with one subshader holding the given number of identical fixed-function
// passes. With 0 the subshader is empty.
std::string ShaderWithPasses(int passes)
{
    std::string source = "Shader \"Sky\" { SubShader {";
    for (int i = 0; i < passes; ++i)
        source += " Pass { Color (1, 1, 1, 1) }";
    return source + " } }";
}
} // namespace

using SkyboxTest = LightingTest;

// Walks through the choice of material: no Skybox component, one without a material, one with a
// material, and a disabled one. Only the third state returns the camera's own material; the others
// fall back to the scene's.
TEST_F(SkyboxTest, TheCameraSkyboxOverridesTheSceneOnlyWhileEnabledWithAMaterial)
{
    Camera* camera = MakeCamera();
    Norvo::Material* scene = Norvo::Material::CreateMaterialFromSource(ShaderWithPasses(1), 0);
    Norvo::Material* own = Norvo::Material::CreateMaterialFromSource(ShaderWithPasses(1), 0);
    settings->SetSkyboxMaterial(scene);
    EXPECT_EQ(scene, GetCameraSkyboxMaterial(*camera));

    Skybox* skybox = static_cast<Skybox*>(Object::Produce(Skybox::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The lookup goes through the camera's game object, so the component has to be attached there
    // rather than to an object of its own.
    camera->GetGameObject()->AddComponentInternal(skybox);
    EXPECT_EQ(scene, GetCameraSkyboxMaterial(*camera)); // no material of its own
    skybox->SetMaterial(own);
    EXPECT_EQ(own, GetCameraSkyboxMaterial(*camera));
    skybox->SetEnabled(false);
    EXPECT_EQ(scene, GetCameraSkyboxMaterial(*camera));
}

// Covers ordinary, very near and very distant clip planes plus an orthographic camera, since the
// projection must give the sky the same depth range for each.
TEST_F(SkyboxTest, TheCubeLandsJustBeforeTheFarDepthWhateverTheClipPlanes)
{
    Camera* camera = MakeCamera();
    const struct
    {
        float nearPlane, farPlane;
        bool orthographic;
    } cases[] = {{0.3f, 1000, false}, {0.01f, 50, false}, {5, 100000, false}, {0.3f, 1000, true}};
    for (const auto& c : cases)
    {
        camera->SetNear(c.nearPlane);
        camera->SetFar(c.farPlane);
        camera->SetOrthographic(c.orthographic);
        const Matrix4x4f projection = SkyboxProjection(*camera);
        // Cube corners in front of the camera (camera space looks down -z), scaled to 10 x far.
        const float size = 10 * c.farPlane;
        for (float x : {-1.0f, 1.0f})
            for (float y : {-1.0f, 1.0f})
            {
                // The corner lies at ten times the far distance, for example z = -500 for a far
                // plane of 50. The camera's ordinary projection would put it beyond the far plane
                // and clip it.
                const Vector3f v(x * size, y * size, -size);
                float clip[4];
                // Multiplies the matrix by (v, 1), row by row. The last column is added unscaled
                // because w is 1.
                for (int r = 0; r < 4; ++r)
                    clip[r] = projection.Get(r, 0) * v.x + projection.Get(r, 1) * v.y + projection.Get(r, 2) * v.z +
                              projection.Get(r, 3);
                // Depth after the perspective divide. It has to stay below 1 so the sky is not
                // clipped at the far plane, yet above 0.999 so that scene geometry ends up in
                // front of it.
                const float depth = clip[2] / clip[3];
                EXPECT_LE(depth, 0.999999f) << c.nearPlane << " " << c.farPlane;
                EXPECT_GT(depth, 0.999f) << c.nearPlane << " " << c.farPlane;
            }
    }
}

TEST_F(SkyboxTest, NoMaterialOrNoRunnablePassDrawsNothing)
{
    Camera* camera = MakeCamera();
    // Fixed-function passes cannot run on the recording device: the shader has no active pass.
    device->ClearCalls();
    // Even with six passes, one for each cube face, neither a chunk draw nor an immediate-mode
    // draw may be recorded.
    RenderSkybox(Norvo::Material::CreateMaterialFromSource(ShaderWithPasses(6), 0), *camera);
    EXPECT_EQ(0, CallsStartingWith("DrawLastChunk"));
    EXPECT_EQ(0, CallsStartingWith("ImmediateBegin"));
    // The device's matrices come back as they were.
    EXPECT_EQ(0, device->GetWorldMatrix()[12]);

    device->ClearCalls();
    RenderSkybox(nullptr, *camera);
    // Stricter than the case above: with a null material not even a state change is recorded.
    EXPECT_TRUE(device->Calls().empty());
}
