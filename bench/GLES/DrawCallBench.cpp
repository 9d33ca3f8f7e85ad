// 10,000 small indexed draws a frame (one triangle each, three channels in one GL buffer) through
// the GLES 2 draw path, against the same GL calls issued by hand in the same run. Each frame ends
// with glFinish so the driver's work is counted on both sides. Goal: the draw path costs at most
// 25% more than the bare calls (ratio_to_goal <= 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>

#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/InitGLESCaps.h"
#include "Runtime/GfxDevices/GLES/VertexAttributesGLES2.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "Tests/Support/GLES/LinkedTestProgram.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const int kDraws = 10000;
const int kStride = 28; // position, colour bytes, normal

const char* const kVertexText =
    "attribute highp vec4 _glesVertex; attribute lowp vec4 _glesColor;"
    " attribute highp vec3 _glesNormal; varying lowp vec4 c;"
    " void main() { gl_Position = _glesVertex; c = _glesColor + vec4(_glesNormal, 0.0) * 0.0; }";
const char* const kFragmentText = "varying lowp vec4 c; void main() { gl_FragColor = c; }";

// The draw path asks the device to prepare each draw; here that costs nothing, as on the bare side.
class QuietDevice : public RecordingGfxDevice
{
  public:
    void BeforeDrawCall(bool) override {}
};

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_SmallDrawsPerFrame(benchmark::State& state)
{
    HeadlessGLContext& gl = HeadlessGLContext::Get();
    if (!gl.Valid())
    {
        state.SkipWithError(gl.Error().c_str());
        return;
    }
    {
        LogCapture quiet; // the detection prints the driver strings
        InitGLES20Caps(GetGraphicsCaps());
    }
    ReadbackTarget target(64, 64);
    const GLuint program = LinkTestProgram(kVertexText, kFragmentText);
    glUseProgram(program);

    // A tiny triangle per draw, all in one buffer.
    const float corner[3][3] = {{-0.01f, -0.01f, 0}, {0.01f, -0.01f, 0}, {-0.01f, 0.01f, 0}};
    uint8_t vertices[3 * kStride] = {};
    for (int v = 0; v < 3; ++v)
    {
        memcpy(vertices + v * kStride, corner[v], 12);
        vertices[v * kStride + 12] = 255;
        vertices[v * kStride + 15] = 255;
    }
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    const uint16_t indices[3] = {0, 1, 2};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);

    VertexBufferData layout{};
    layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    layout.channels[kShaderChannelColor] = {0, 12, 2, 4};
    layout.channels[kShaderChannelNormal] = {0, 16, 0, 3};
    layout.streams[0].channelMask = 0x7;
    layout.streams[0].stride = kStride;
    layout.vertexCount = 3;
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    bindings.Bind(kShaderChannelNormal, 3);
    QuietDevice device;
    DeviceStateGLES20 deviceState;

    using Clock = std::chrono::steady_clock;
    double deviceSeconds = 0, bareSeconds = 0, deviceCpu = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kDraws; ++i)
        {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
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
            DrawBuffersGLES2(device, deviceState, layout, buffers[0], buffers[1], bindings, nullptr, 3,
                             kPrimitiveTriangles, 3);
        glFinish();
        deviceCpu += CpuSeconds() - cpuStart;
        deviceSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double draws = double(state.iterations()) * kDraws;
    const double ratio = deviceSeconds / bareSeconds;
    state.counters["draws_per_second"] = draws / deviceSeconds;
    state.counters["cpu_ns_per_draw"] = deviceCpu / draws * 1e9;
    state.counters["device_vs_bare"] = ratio;
    state.counters["ratio_to_goal"] = ratio / 1.25;

    DisableAllVertexAttribArrays(deviceState);
    glDeleteBuffers(2, buffers);
    glUseProgram(0);
    glDeleteProgram(program);
}
} // namespace

BENCHMARK(BM_SmallDrawsPerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
