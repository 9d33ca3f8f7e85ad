// Particle quads drawn through the OpenGL ES 2.0 device's dynamic buffer reach the framebuffer where
// the view puts them, in their render colours.
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"

namespace
{
class ParticleDrawingGLES : public GLES20Device
{
  protected:
    void SetUp() override
    {
        GLES20Device::SetUp();
        if (IsSkipped())
            return;
        SetGfxDevice(device.get());
    }
    void TearDown() override
    {
        if (!IsSkipped())
            SetGfxDevice(nullptr);
        GLES20Device::TearDown();
    }
    void Add(const Vector3f& position, float size, ColorRGBA32 color)
    {
        const size_t i = particles.Count();
        particles.Resize(i + 1);
        particles.position[i] = position;
        particles.rotation[i] = 0;
        particles.size[i] = size;
        particles.color[i] = color;
        sizes.push_back(size);
        colors.push_back(color);
    }
    void Draw(const Matrix4x4f& view)
    {
        device->SetViewMatrix(view.m_Data);
        ParticleRendererSettings settings;
        settings.maxParticleSize = 100;
        ParticleCameraInfo camera;
        camera.orthographic = true;
        camera.farViewportWidth = 2;
        ParticleRenderConstants constants;
        ComputeParticleRenderConstants(settings, view, Matrix4x4f(), camera, 1, 1, false, constants);
        ParticleRenderArrays arrays{colors.data(), sizes.data(), nullptr};
        ParticleSystemRenderer::DrawQuadsInChunks(*device, constants, particles, arrays, bindings, nullptr);
    }

    ParticleBuffer particles;
    std::vector<float> sizes;
    std::vector<ColorRGBA32> colors;
};
} // namespace

TEST_F(ParticleDrawingGLES, BillboardsLandWhereTheViewPutsThem)
{
    Add(Vector3f(-0.5f, 0, 0), 0.5f, ColorRGBA32(255, 0, 0, 255));
    Add(Vector3f(0.5f, 0, 0), 0.5f, ColorRGBA32(0, 255, 0, 255));
    ClearTo(0, 0, 1);
    Draw(Matrix4x4f());
    ExpectColor(target->Pixel(4, 8), 255, 0, 0, 2);
    ExpectColor(target->Pixel(12, 8), 0, 255, 0, 2);
    ExpectColor(target->Pixel(8, 8), 0, 0, 255, 2); // between the two the clear colour stays
    ExpectColor(target->Pixel(4, 1), 0, 0, 255, 2);

    // A view shifted by half the target moves both; the device's own view is back afterwards.
    Matrix4x4f shifted;
    shifted.Get(0, 3) = 0.5f;
    ClearTo(0, 0, 1);
    Draw(shifted);
    ExpectColor(target->Pixel(8, 8), 255, 0, 0, 2);
    ExpectColor(target->Pixel(4, 8), 0, 0, 255, 2);
    EXPECT_FLOAT_EQ(device->GetViewMatrix()[12], 0.5f);
}

TEST_F(ParticleDrawingGLES, MoreParticlesThanOneChunkAllDraw)
{
    // 6000 tiny particles along a line, then one last particle beyond the first chunk.
    for (int i = 0; i < 6000; ++i)
        Add(Vector3f(-0.9f, -0.9f, 0), 0.01f, ColorRGBA32(255, 0, 0, 255));
    Add(Vector3f(0.5f, 0.5f, 0), 0.5f, ColorRGBA32(0, 255, 0, 255));
    ClearTo(0, 0, 1);
    Draw(Matrix4x4f());
    ExpectColor(target->Pixel(12, 12), 0, 255, 0, 2);
}
