// 10,000 small draws a frame through the OpenGL ES 2.0 device (a world matrix and a mesh draw each,
// the generated fixed-function program preparing every draw), against the same GL work issued by
// hand in the same run: the program's model-view-projection computed and set, the buffers and
// attribute pointers set, the draw. Each frame ends with glFinish so the driver's work is counted
// on both sides. Goal: the device costs at most 50% more than the bare calls (ratio_to_goal <= 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Devices come from the engine's allocator and go back to it.
struct DeleteDevice
{
    void operator()(GfxDevice* device) const { NORVO_DELETE(device, kMemGfxDevice); }
};

const int kDraws = 10000;
const int kStride = 28; // position, colour bytes, normal

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_SmallDrawsThroughTheDevice(benchmark::State& state)
{
    HeadlessGLContext& gl = HeadlessGLContext::Get();
    if (!gl.Valid())
    {
        state.SkipWithError(gl.Error().c_str());
        return;
    }
    ReadbackTarget target(64, 64);
    std::unique_ptr<GfxDeviceGLES20, DeleteDevice> device;
    {
        LogCapture quiet; // the detection prints the driver strings
        device.reset(static_cast<GfxDeviceGLES20*>(CreateGLES20Device()));
    }
    device->SetViewport(0, 0, 64, 64);

    // A tiny triangle, moved by the world matrix of each draw.
    const float corner[3][3] = {{-0.01f, -0.01f, 0}, {0.01f, -0.01f, 0}, {-0.01f, 0.01f, 0}};
    uint8_t vertices[3 * kStride] = {};
    for (int v = 0; v < 3; ++v)
    {
        std::memcpy(vertices + v * kStride, corner[v], 12);
        vertices[v * kStride + 12] = 255;
        vertices[v * kStride + 15] = 255;
    }
    VertexBufferData layout{};
    layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    layout.channels[kShaderChannelColor] = {0, 12, 2, 4};
    layout.channels[kShaderChannelNormal] = {0, 16, 0, 3};
    layout.streams[0].channelMask = 0x7;
    layout.streams[0].stride = kStride;
    layout.data = vertices;
    layout.dataSize = sizeof(vertices);
    layout.vertexCount = 3;
    const uint16_t indices[3] = {0, 1, 2};
    VBO* vbo = device->CreateVBO();
    vbo->UploadVertices(layout);
    vbo->UploadIndices({indices, 3, 0});
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    bindings.Bind(kShaderChannelNormal, 3);

    std::vector<Matrix4x4f> worlds(kDraws);
    for (int i = 0; i < kDraws; ++i)
        worlds[size_t(i)].SetTranslate(Vector3f(float(i % 100) * 0.02f - 1.0f, float(i / 100) * 0.02f - 1.0f, 0));

    // The program and the buffers the device ends up using, for the bare side.
    vbo->DrawRange(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    GLint program = 0, arrayBuffer = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    GLint indexBuffer = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
    const GLint mvpLocation = glGetUniformLocation(GLuint(program), "glstate_matrix_mvp");
    const Matrix4x4f viewProjection;

    using Clock = std::chrono::steady_clock;
    double deviceSeconds = 0, bareSeconds = 0, deviceCpu = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        glUseProgram(GLuint(program));
        for (int i = 0; i < kDraws; ++i)
        {
            Matrix4x4f mvp;
            MultiplyMatrices4x4(&viewProjection, &worlds[size_t(i)], &mvp);
            glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp.m_Data);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(indexBuffer));
            glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(0));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<const void*>(12));
            glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(16));
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
        bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();

        start = Clock::now();
        const double cpuStart = CpuSeconds();
        for (int i = 0; i < kDraws; ++i)
        {
            device->SetWorldMatrix(worlds[size_t(i)].m_Data);
            vbo->DrawRange(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
        }
        glFinish();
        deviceCpu += CpuSeconds() - cpuStart;
        deviceSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        device->GetFrameStats().ResetCounters();
    }
    const double draws = double(state.iterations()) * kDraws;
    const double ratio = deviceSeconds / bareSeconds;
    state.counters["draws_per_second"] = draws / deviceSeconds;
    state.counters["cpu_ns_per_draw"] = deviceCpu / draws * 1e9;
    state.counters["device_vs_bare"] = ratio;
    state.counters["ratio_to_goal"] = ratio / 1.5;

    device->DeleteVBO(vbo);
    DisableAllVertexAttribArrays(device->GetState());
    device.reset();
    glUseProgram(0);
}
} // namespace

BENCHMARK(BM_SmallDrawsThroughTheDevice)->Unit(benchmark::kMillisecond)->UseRealTime();
