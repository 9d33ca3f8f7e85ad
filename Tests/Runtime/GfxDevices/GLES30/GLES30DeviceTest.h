/*
 * Runs scenes on an OpenGL ES 3.0 device, or on any device a creation function gives, and reads
 * the pixels back for comparison. SetUp builds on the ES 2.0 fixture and then replaces its device
 * through SwitchTo, which also resets GL state and makes a new target. The scenes draw with
 * whatever device is current and share its target, bindings and list of vertex buffers. Except for
 * the triangle scene they do not begin or end a frame themselves.
 */
#pragma once
// The OpenGL ES 3.0 device in the OpenGL ES 2.0 device's test set-up (the same 16×16 stand-in for
// the shell's framebuffer, meshes and scenes), with a switch between the two devices so a scene can
// be drawn by both.
#include "Runtime/GfxDevices/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/TextureStage.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Tests/Runtime/GfxDevices/GLES/GLES20DeviceTest.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30Test.h"

class GLES30Device : public GLES20Device
{
  protected:
    void SetUp() override
    {
        GLES20Device::SetUp();
        if (IsSkipped())
            return;
        // Clears pooled buffers and globals left by an earlier test before the new device starts
        // to use them.
        ResetGLES30ForTests();
        SwitchTo(CreateGLES30Device);
    }
    void TearDown() override
    {
        // Vertex buffers are deleted by the device that made them, so this comes before the device
        // goes.
        for (VBO* vbo : vbos)
            device->DeleteVBO(vbo);
        vbos.clear();
        // The device works with pooled buffers, so it goes before the reset below deletes them
        // all.
        device.reset();
        ResetGLES30ForTests();
        GLES20Device::TearDown();
    }

    // Replaces the device (and the buffers made on it) with a new one from `create`, drawing into
    // a fresh stand-in framebuffer.
    void SwitchTo(GfxThreadableDevice* (*create)())
    {
        for (VBO* vbo : vbos)
            device->DeleteVBO(vbo);
        vbos.clear();
        device.reset();
        // The GL context outlives the device, and a new device knows nothing of what the old one
        // left set. From here to the front face, the state goes back to GL's defaults.
        DisableAllVertexAttribArrays(scratchState);
        glUseProgram(0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glFrontFace(GL_CCW);
        // Emptied first on purpose: a single reset(new ...) would build the new target before
        // destroying the old one, whose teardown would then unbind the new framebuffer.
        target.reset(); // its teardown unbinds whatever framebuffer is bound
        target.reset(new ReadbackTarget(kSize, kSize));
        ASSERT_TRUE(target->Complete());
        GLint framebuffer = 0;
        // The new target has left its framebuffer bound, and the name is read before the device
        // can bind another.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        {
            LogCapture quiet;
            // The cast is unchecked, so `create` has to return a GfxDeviceGLES20 or a class
            // derived from it.
            device.reset(static_cast<GfxDeviceGLES20*>(create()));
        }
        RenderSurfaceGLES2 color, depth;
        color.width = depth.width = color.height = depth.height = kSize;
        depth.dimensionOrDepthFormat = 1;
        device->SetBackBufferSurfaces(color, depth, GLuint(framebuffer));
        device->SetViewport(0, 0, kSize, kSize);
    }
    // Valid only while the current device is the ES 3.0 one, not after SwitchTo to an ES 2.0
    // device.
    GfxDeviceGLES30& Device3() { return static_cast<GfxDeviceGLES30&>(*device); }

  public:
    // The scenes of the OpenGL ES 2.0 device's tests.
    void DrawTriangleScene()
    {
        device->BeginFrame();
        ClearTo(0, 0, 1);
        VBO* triangle = Mesh({{{-1, -1, 0}, {255, 0, 0, 255}, {0, 0, 1}},
                              {{1, -1, 0}, {0, 255, 0, 255}, {0, 0, 1}},
                              {{-1, 1, 0}, {0, 0, 255, 255}, {0, 0, 1}}},
                             {0, 1, 2});
        triangle->DrawRange(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
        device->EndFrame();
    }
    void DrawLitScene()
    {
        ClearTo(0, 0, 0);
        LightTheScene();
        const uint8_t white[4] = {255, 255, 255, 255};
        std::vector<Vertex> vertices;
        // The corners come out as lower left, lower right, upper left, upper right, which the
        // indices 0 1 2, 2 1 3 join into a quad. The normals lean outwards and have a length of
        // about 1 (0.36 + 0.36 + 0.28).
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f})
                vertices.push_back({{x, y, 0}, {255, 255, 255, 255}, {x * 0.6f, y * 0.6f, 0.53f}});
        Draw(*Mesh(vertices, {0, 1, 2, 2, 1, 3}));
        // Lighting is device state and would otherwise carry over into the next scene.
        device->SetFFLighting(false, false, 0);
        (void)white;
    }
    void DrawFogScene()
    {
        ClearTo(0, 0, 0);
        GfxFogParams fog;
        fog.fogMode = 1;
        fog.fogColor[2] = fog.fogColor[3] = 1.0f;
        fog.fogStart = 0.0f;
        fog.fogEnd = 1.0f;
        fog.fogDensity = 1.0f;
        device->EnableFog(fog);
        std::vector<Vertex> vertices;
        // z goes from -0.25 at the left edge to 0.75 at the right, so depth varies across a quad
        // of one colour.
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f})
                vertices.push_back({{x, y, x * 0.5f + 0.25f}, {255, 0, 0, 255}, {0, 0, 1}});
        Draw(*Mesh(vertices, {0, 1, 2, 2, 1, 3}));
        device->DisableFog();
    }
    // Positions in one stream, colours in another, drawn as one quad.
    void DrawTwoStreamQuadsScene()
    {
        ClearTo(0, 0, 0);
        // The positions take 48 bytes, so the colours start at byte 48 and the whole block is 64
        // bytes. The corners end at 0.5, which leaves the top and right quarter of the target in
        // the clear colour.
        struct Data
        {
            float positions[4][3];
            uint8_t colors[4][4];
        } data = {{{-1, -1, 0}, {0.5f, -1, 0}, {0.5f, 0.5f, 0}, {-1, 0.5f, 0}},
                  {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}}};
        VertexBufferData vertices{};
        vertices.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        // The channel offset is 0 because it counts within stream 1; the 48 bytes to the colours
        // are in the stream's own offset.
        vertices.channels[kShaderChannelColor] = {1, 0, 2, 4};
        vertices.streams[0].channelMask = 1u << kShaderChannelVertex;
        vertices.streams[0].stride = 12;
        vertices.streams[1].channelMask = 1u << kShaderChannelColor;
        vertices.streams[1].offset = offsetof(Data, colors);
        vertices.streams[1].stride = 4;
        vertices.data = reinterpret_cast<const uint8_t*>(&data);
        vertices.dataSize = int32_t(sizeof(data));
        vertices.vertexCount = 4;
        VBO* vbo = device->CreateVBO();
        vbos.push_back(vbo);
        vbo->UploadVertices(vertices);
        const uint16_t indices[4] = {0, 1, 2, 3};
        vbo->UploadIndices({indices, 4, 0});
        vbo->DrawRange(bindings, 0, 4, kPrimitiveQuads, 0, 4);
    }
    // A red-left, green-right texture through a stage whose texture matrix mirrors s (s' = 1 - s).
    void DrawTextureMatrixScene()
    {
        const TextureID texture = device->CreateTextureID();
        GetGLTextureNameMap().Erase(texture); // the map outlives earlier devices
        const uint8_t texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
        device->SetTextureParams(texture, 2, 0, 1, 1, false, 0);
        device->UploadTexture2D(texture, 2, texels, 8, 2, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        ShaderKit::TextureStage stage;
        TextureCombinersHandle combiners = device->CreateTextureCombiners(1, &stage, nullptr, false, true);
        ASSERT_NE(nullptr, combiners);
        TexEnvData env{};
        env.textureID = texture;
        env.flags = 2;
        // The matrix is stored by columns: element 0 scales s by -1 and element 12 adds 1. s =
        // 0.25 becomes 0.75, so the left half shows the green texel and the right half the red
        // one.
        const float mirror[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
        std::copy(mirror, mirror + 16, env.matrix);
        const float colors[1][4] = {{0, 0, 0, 0}};
        device->SetTextureCombinersThreadable(combiners, &env, colors);
        ClearTo(0, 0, 0);
        device->ImmediateBegin(kPrimitiveQuads);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& p : corners)
        {
            // Maps -1..1 to 0..1. The coordinate is set before the vertex, which takes the current
            // values with it.
            device->ImmediateTexCoord(0, (p[0] + 1) / 2, (p[1] + 1) / 2, 0);
            device->ImmediateVertex(p[0], p[1], 0);
        }
        device->ImmediateEnd();
        // The combiners are unset before they are deleted, so the device is not left pointing at
        // them.
        device->SetTextureCombinersThreadable(nullptr, nullptr, nullptr);
        device->DeleteTextureCombiners(combiners);
        device->DeleteTexture(texture);
    }
    void DrawScissorScene()
    {
        // Cleared before the scissor is set, as the scissor box would limit the clear as well.
        ClearTo(0, 1, 0);
        const uint8_t red[4] = {255, 0, 0, 255};
        device->DisableScissor();
        device->SetScissorRect(4, 2, 8, 6);
        Draw(*Quad(0, red));
        device->DisableScissor();
    }

  protected:
    // Goes row by row, so pixel (x, y) is entry y * kSize + x: with 16 pixels a row, (3, 2) is
    // entry 35. Two devices' results can be compared as whole vectors.
    std::vector<uint32_t> ReadAll() const
    {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixels.push_back(target->Pixel(x, y));
        return pixels;
    }
};
