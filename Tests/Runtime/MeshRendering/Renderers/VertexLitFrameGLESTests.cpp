// The vertex-lit path on the OpenGL ES 2.0 device draws a lit scene as the forward path draws it
// through its vertex-lit fallback.
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"

#include <vector>

using VertexLitFrameGLES = ForwardFrameGLES;

TEST_F(VertexLitFrameGLES, DrawsTheSameSceneAsTheForwardPath)
{
    settings->SetAmbientLight(ColorRGBAf(0.3f, 0.2f, 0.1f, 1));
    AddLight(Light::kDirectional, Vector3f(0, 0, 0), Quaternionf(0, 0.2f, 0, 0.98f), ColorRGBAf(0.3f, 0.3f, 0.2f, 1));
    AddLight(Light::kPoint, Vector3f(0.3f, 0.2f, 4), Quaternionf::identity(), ColorRGBAf(0.6f, 0.2f, 0.2f, 1))
        ->SetRange(3);
    const int cells = kSize - 1;
    LitMesh(Grid(float(cells) / kSize, cells), ColorRGBAf(0.8f, 0.7f, 0.6f, 1), 5);
    LitQuad(ColorRGBAf(0.2f, 0.6f, 0.9f, 1), 4.5f);

    camera->SetRenderingPathSetting(Camera::kRenderPathForward);
    RenderFrame();
    std::vector<uint32_t> forward;
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i)
            forward.push_back(target->Pixel(i, j));

    camera->SetRenderingPathSetting(Camera::kRenderPathVertex);
    ClearTo(1, 1, 1);
    RenderFrame();
    int lit = 0;
    for (int j = 0; j < kSize; ++j)
        for (int i = 0; i < kSize; ++i)
        {
            const uint32_t expected = forward[size_t(j * kSize + i)];
            ExpectColor(target->Pixel(i, j), Red(expected), Green(expected), Blue(expected), 2);
            lit += Red(expected) != 0 ? 1 : 0;
        }
    EXPECT_GT(lit, kSize * kSize / 2); // the scene covers the frame, not just the clear colour
}
