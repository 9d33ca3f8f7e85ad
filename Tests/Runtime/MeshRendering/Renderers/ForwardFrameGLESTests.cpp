// A camera drawing its scene through the forward loop on the OpenGL ES 2.0 device: what the frame
// holds after the render is read back and compared with colours worked out by hand.
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

TEST_F(ForwardFrameGLES, ClearColourAroundAmbientLitGeometry)
{
    settings->SetAmbientLight(ColorRGBAf(0.4f, 0.4f, 0.4f, 1));
    LitQuad(ColorRGBAf(1, 0.5f, 0.25f, 1), 5);
    RenderFrame();
    // Ambient reaches the device halved and the pass doubles it back: ambient times the colour.
    const int tolerance = 3;
    ExpectColor(target->Pixel(8, 8), Byte(0.4f), Byte(0.2f), Byte(0.1f), tolerance);
    ExpectColor(target->Pixel(1, 1), 0, 0, 255, tolerance);
    ExpectColor(target->Pixel(14, 14), 0, 0, 255, tolerance);
}

TEST_F(ForwardFrameGLES, DirectionalLightAddsItsDiffuseTerm)
{
    settings->SetAmbientLight(ColorRGBAf(0.4f, 0.4f, 0.4f, 1));
    // Straight onto the quad's face: the light's +z is the camera's view direction.
    AddLight(Light::kDirectional, Vector3f(0, 0, 0), Quaternionf::identity(), ColorRGBAf(0.25f, 0.25f, 0.25f, 1));
    LitQuad(ColorRGBAf(1, 0.5f, 0.25f, 1), 5);
    RenderFrame();
    // (ambient / 2 + light) x colour, doubled.
    ExpectColor(target->Pixel(8, 8), Byte(0.9f), Byte(0.45f), Byte(0.225f), 3);
}

TEST_F(ForwardFrameGLES, NearerOpaqueGeometryHidesFartherWhateverTheOrder)
{
    settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    LitQuad(ColorRGBAf(0.5f, 0, 0, 1), 4);
    LitQuad(ColorRGBAf(0, 0.5f, 0, 1), 8);
    RenderFrame();
    ExpectColor(target->Pixel(8, 8), Byte(0.5f), 0, 0, 3);
}

TEST_F(ForwardFrameGLES, PointLightFallsOffOverAPlaneAsItsAttenuationSays)
{
    // One vertex on every pixel centre, so each read pixel holds its vertex's lighting exactly.
    const int cells = kSize - 1;
    const float half = float(cells) / kSize;
    settings->SetAmbientLight(ColorRGBAf(0, 0, 0, 1));
    const float planeZ = 5, lightZ = 4, range = 3;
    Light* light = AddLight(Light::kPoint, Vector3f(0, 0, lightZ), Quaternionf::identity(), ColorRGBAf(1, 1, 1, 1));
    light->SetRange(range);
    LitMesh(Grid(half, cells), ColorRGBAf(0.5f, 0.5f, 0.5f, 1), planeZ);
    RenderFrame();
    for (int j = 1; j < kSize - 1; ++j)
        for (int i = 1; i < kSize - 1; ++i)
        {
            const float x = (i + 0.5f) * 2 / kSize - 1, y = (j + 0.5f) * 2 / kSize - 1;
            const float d2 = x * x + y * y + (planeZ - lightZ) * (planeZ - lightZ);
            const float attenuation = 1 / (1 + 25 * d2 / (range * range));
            const float lambert = (planeZ - lightZ) / std::sqrt(d2);
            // Twice the material colour 0.5 times the light: attenuation x N.L.
            const int expected = Byte(std::min(1.0f, attenuation * lambert));
            ExpectColor(target->Pixel(i, j), expected, expected, expected, 3);
        }
}

TEST_F(ForwardFrameGLES, ASkyboxFillsWhatGeometryLeavesAndStaysBehindIt)
{
    settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    settings->SetSkyboxMaterial(Norvo::Material::CreateMaterialFromSource(
        "Shader \"Sky\" { SubShader { Pass { ZWrite Off Cull Off Fog { Mode Off } Color (1, 0, 0, 1) } } }", 0));
    camera->SetClearFlags(Camera::kSkybox);
    LitQuad(ColorRGBAf(0, 0.5f, 0, 1), 5);
    RenderFrame();
    ExpectColor(target->Pixel(1, 1), 255, 0, 0, 3);
    ExpectColor(target->Pixel(8, 8), 0, Byte(0.5f), 0, 3);
}

TEST_F(ForwardFrameGLES, WarmupDrawsEveryPassOnceAcrossShaders)
{
    ShaderWarmupCounts counts;
    ASSERT_TRUE(WarmupShaders({}, counts));
    EXPECT_EQ(0, counts.shaders);
    EXPECT_EQ(0, counts.combinations);

    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(
        shader->SetScript("Shader \"A\" { SubShader { Pass { Color (1, 0, 0, 1) } Pass { Color (0, 1, 0, 1) } } }"));
    Shader* lit = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(lit->SetScript(FindBuiltinShaderSource("Normal-VertexLit.shader")));
    ClearTo(0, 0, 1);
    // The second mention of a shader finds its passes handled already.
    ASSERT_TRUE(WarmupShaders({shader, lit, shader, nullptr}, counts));
    EXPECT_EQ(3, counts.shaders);
    EXPECT_EQ(3, counts.combinations);
    ExpectColor(target->Pixel(8, 8), 0, 0, 255, 0); // the triangle is degenerate: nothing shows
}
