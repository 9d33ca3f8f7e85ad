/*
 * Sets up a GfxDeviceGLES20 over an offscreen framebuffer and gives derived tests short ways to
 * make meshes, draw, clear and compare pixels. SetUp creates the target, hands its framebuffer to
 * the device as the back buffer and fills the channel bindings that Draw uses later. Quad builds
 * on Mesh and Mesh on Upload, and the fixture records the buffers so that TearDown can delete them
 * through the device. Pixels are handled as 0xAABBGGRR, which the colour functions take apart.
 */
#pragma once
// The OpenGL ES 2.0 device drawing into a framebuffer that stands for the shell's, with the helpers
// its tests share: meshes of one vertex layout, clears, a lit scene and colour checks.
#include <memory>
#include <vector>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/GLES/RenderSurfaceGLES2.h"
#include "Runtime/GfxDevices/GfxVertexLight.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

// Upload passes these offsets and the size of the struct to the device: 12 bytes of position, 4 of
// colour and 12 of normal make a stride of 28.
struct Vertex
{
    float position[3];
    uint8_t color[4];
    float normal[3];
};

inline int Red(uint32_t pixel)
{
    return int(pixel & 0xFF);
}
inline int Green(uint32_t pixel)
{
    return int(pixel >> 8 & 0xFF);
}
inline int Blue(uint32_t pixel)
{
    return int(pixel >> 16 & 0xFF);
}

// A texture level as 0xAABBGGRR pixels, read through a framebuffer of its own (zeros when the level
// cannot be attached).
inline std::vector<uint32_t> ReadTexturePixels(GLuint texture, int level, int width, int height)
{
    // Saved here and bound again at the end, so reading a texture does not move later draws away
    // from the device's framebuffer.
    GLint saved = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    std::vector<uint32_t> pixels(size_t(width) * height, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

// The device is freed as the device globals free it.
struct DeleteGfxDevice
{
    void operator()(GfxDevice* device) const { NORVO_DELETE(device, kMemGfxDevice); }
};

// The device drawing into a 16×16 framebuffer that stands for the shell's, handed over the way the
// shell hands over the one it presents.
class GLES20Device : public GLESTest
{
  protected:
    void SetUp() override
    {
        GLESTest::SetUp();
        // After a skip the device and target stay null, which the teardown allows for.
        if (IsSkipped())
            return;
        target.reset(new ReadbackTarget(kSize, kSize));
        ASSERT_TRUE(target->Complete());
        GLint framebuffer = 0;
        // Reads the name of the target's framebuffer, which has to be bound at this point.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        {
            LogCapture quiet; // the detection prints the driver strings
            device.reset(static_cast<GfxDeviceGLES20*>(CreateGLES20Device()));
        }
        RenderSurfaceGLES2 color, depth;
        color.width = depth.width = color.height = depth.height = kSize;
        depth.dimensionOrDepthFormat = 1;
        device->SetBackBufferSurfaces(color, depth, GLuint(framebuffer));
        device->SetViewport(0, 0, kSize, kSize);
        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelColor, 2);
        bindings.Bind(kShaderChannelNormal, 3);
    }
    void TearDown() override
    {
        // The order matters: buffers need the device to delete them, and the device goes before
        // the framebuffer it draws into. After a skip the list is empty, so the null device is not
        // used.
        for (VBO* vbo : vbos)
            device->DeleteVBO(vbo);
        device.reset();
        target.reset();
        if (!IsSkipped())
        {
            // Puts back GL state that a test may have changed, so that it does not carry over to a
            // later test on the same context.
            DisableAllVertexAttribArrays(scratchState);
            glUseProgram(0);
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            glFrontFace(GL_CCW);
        }
        GLESTest::TearDown();
    }

    // A quad over the whole target at depth z, one colour, facing the viewer.
    VBO* Quad(float z, const uint8_t rgba[4], VBOStreamMode mode = kStreamModeNoAccess)
    {
        // The corners run (-1, -1), (1, -1), (-1, 1), (1, 1). Indices 0, 1, 2 and 2, 1, 3 both
        // wind counter-clockwise, which GL takes as front-facing by default.
        std::vector<Vertex> vertices;
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f})
                vertices.push_back({{x, y, z}, {rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0, 1}});
        return Mesh(vertices, {0, 1, 2, 2, 1, 3}, mode);
    }
    VBO* Mesh(const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices,
              VBOStreamMode mode = kStreamModeNoAccess)
    {
        VBO* vbo = device->CreateVBO();
        vbos.push_back(vbo);
        vbo->SetStreamMode(0, mode);
        Upload(*vbo, vertices, indices);
        return vbo;
    }
    static void Upload(VBO& vbo, const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices)
    {
        VertexBufferData data{};
        // The values are stream, byte offset, format and component count. The colour uses format 2
        // with four bytes, the others format 0 with three floats.
        data.channels[kShaderChannelVertex] = {0, offsetof(Vertex, position), 0, 3};
        data.channels[kShaderChannelColor] = {0, offsetof(Vertex, color), 2, 4};
        data.channels[kShaderChannelNormal] = {0, offsetof(Vertex, normal), 0, 3};
        data.streams[0].channelMask = 7;
        data.streams[0].stride = sizeof(Vertex);
        // Points into the caller's vector, which has to stay unchanged until UploadVertices
        // returns.
        data.data = reinterpret_cast<const uint8_t*>(vertices.data());
        data.dataSize = int32_t(vertices.size() * sizeof(Vertex));
        data.vertexCount = uint32_t(vertices.size());
        vbo.UploadVertices(data);
        vbo.UploadIndices({indices.data(), int32_t(indices.size()), 0});
    }
    void Draw(VBO& vbo, uint32_t indexCount = 6) { vbo.DrawRange(bindings, 0, indexCount, kPrimitiveTriangles, 0, 4); }
    void ClearTo(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1};
        device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
    }
    // A white directional light shining along (0, -0.6, -0.8): N·L = 0.8 for the quad's normal.
    void LightTheScene()
    {
        device->SetFFLighting(true, false, 0);
        GfxVertexLight light{};
        light.position[1] = -0.6f;
        light.position[2] = -0.8f;
        light.color[0] = light.color[1] = light.color[2] = light.color[3] = 1.0f;
        light.type = kGfxLightDirectional;
        device->SetLight(0, light);
        device->DisableLights(1);
        // With N·L = 0.8 the diffuse part is (0.8, 0.4, 0.2), and material ambient times scene
        // ambient adds 0.2 * 0.25 = 0.05 to each channel.
        const float ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {1, 0.5f, 0.25f, 1}, none[4] = {0, 0, 0, 1};
        device->SetMaterial(ambient, diffuse, none, none, 0.0f);
        const float sceneAmbient[4] = {0.25f, 0.25f, 0.25f, 1};
        device->SetAmbient(sceneAmbient);
    }
    static void ExpectColor(uint32_t pixel, int r, int g, int b, int tolerance)
    {
        EXPECT_NEAR(r, Red(pixel), tolerance) << std::hex << pixel;
        EXPECT_NEAR(g, Green(pixel), tolerance) << std::hex << pixel;
        EXPECT_NEAR(b, Blue(pixel), tolerance) << std::hex << pixel;
    }

    static constexpr int kSize = 16;
    std::unique_ptr<ReadbackTarget> target;
    std::unique_ptr<GfxDeviceGLES20, DeleteGfxDevice> device;
    std::vector<VBO*> vbos;
    VertexChannelBindings bindings;
    DeviceStateGLES20 scratchState;
};
