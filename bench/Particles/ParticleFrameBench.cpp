// One frame of 10,000 live particles as the player makes it: the system's update job (run here on the
// benchmark's thread, as one worker runs it) with colour and size over lifetime and a 4 x 4 texture
// sheet on, then its billboards as the renderer writes them into a batch's vertex memory: the render
// attributes, the per-draw constants and the geometry, into a CPU buffer of 40,000 vertices (no
// device draw is timed, and the benchmark needs no device). Against it, a plain loop over
// arrays of the same particles that integrates them, lerps their colour, scales their size, picks
// their sheet frame and writes the same 40,000 vertices into the same buffer. Goals: at most 1.5
// times the plain loop, and at most 2 ms for the frame on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "Runtime/Foundation/Math/Gradient.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometry.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderAttributes.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "bench/Support/RateReporter.h"

namespace
{
// Times one frame of particle work in two ways and compares the two rates. Both benchmarks start
// from the records MakeRecords builds and write four vertices per particle: one goes through a
// real system and renderer built by MakeRenderer, the other through bare arrays. The colours, size
// curve and sheet layout are written out separately on each side, so a change to one must be made
// to the other or the ratio compares different work. main brings up the engine host first, since
// the system benchmark creates game objects, then looks up both rates by benchmark name.
const int kParticles = 10000;
const float kStep = 1.0f / 60.0f;
// Lifetimes far longer than a run, spread so that ages cover the whole colour, size and sheet range.
const float kStartLifetime = 1.0e6f;
// The byte form of the gradient keys in MakeRenderer: 0.2 * 255 = 51 and 1.0 * 255 = 255.
const ColorRGBA32 kYoung(51, 255, 51, 255), kOld(255, 51, 51, 255);

void StartRegistry()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterManagerClasses();
        NORVO_REGISTER_CLASS(TimeManager);
        NORVO_REGISTER_CLASS(WindZone);
        RegisterParticleSystemsClasses();
        InstallObjectsServices();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);
    // Comes after StartEngineHost because TimeManager is registered by the callback above, and the
    // object is produced by its class ID.
    SetManagerPtrInContext(ManagerContext::kTimeManager,
                           Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

std::vector<ParticleRecord> MakeRecords()
{
    std::vector<ParticleRecord> records(kParticles);
    for (int i = 0; i < kParticles; ++i)
    {
        ParticleRecord& r = records[size_t(i)];
        r = ParticleRecord();
        // A 100 by 100 grid, 0.1 apart, at depth 10: i = 1234 is column 34, row 12, so x = -1.6
        // and y = -3.8.
        r.position = Vector3f(float(i % 100) * 0.1f - 5.0f, float(i / 100) * 0.1f - 5.0f, 10.0f);
        r.velocity = Vector3f(0.1f, 1.0f, -0.2f);
        r.startLifetime = kStartLifetime;
        // Time left falls evenly with i, so the starting age is i / 10,000: 0 for the first, 0.5
        // for i = 5000. Dividing by the count, not the count less one, keeps the last at 0.9999
        // with about 100 s left instead of starting it dead.
        r.lifetime = kStartLifetime * (1.0f - float(i) / float(kParticles));
        r.size = 0.1f;
        r.color = ColorRGBA32(255, 255, 255, 255);
        // The unsigned product wraps modulo 2^32, and since the multiplier is odd, no two
        // particles get the same seed.
        r.randomSeed = uint32_t(i) * 2654435761u;
    }
    return records;
}

void SetLine(MinMaxCurve& curve, float start, float end)
{
    Keyframe keys[2] = {Keyframe(0.0f, start), Keyframe(1.0f, end)};
    // With the slope at both ends equal to the rise over the unit interval, the curve runs
    // straight between the keys. The plain loop relies on this: for 1.0 to 0.5 the slope is -0.5
    // and age 0.5 gives 0.75, the same as its 1 - 0.5 * age.
    for (Keyframe& key : keys)
        key.inSlope = key.outSlope = end - start;
    curve.maxCurve.Assign(keys, keys + 2);
    curve.minMaxState = kMMCCurve;
    curve.SetScalar(1.0f);
}

ParticleSystemRenderer* MakeRenderer()
{
    Norvo::GameObject* gameObject =
        Norvo::CreateGameObjectUnchecked("Bench", "Transform", "ParticleSystem", "ParticleSystemRenderer", nullptr);
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    // Emptied and with emission off, the system holds just the particles set below. SetParticles
    // has to follow Clear, which would otherwise remove them.
    system->Stop();
    system->Clear(false);
    system->GetEmissionModule().enabled = false;
    system->GetInitialModule().maxNumParticles = kParticles;
    system->GetSettings().moveWithTransform = false;
    ColorModule& color = system->GetColorModule();
    color.enabled = true;
    const GradientColorKey colorKeys[2] = {{ColorRGBAf(0.2f, 1.0f, 0.2f), 0.0f}, {ColorRGBAf(1.0f, 0.2f, 0.2f), 1.0f}};
    const GradientAlphaKey alphaKeys[2] = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    color.gradient.maxGradient.SetKeys(colorKeys, 2, alphaKeys, 2);
    color.gradient.minMaxState = kMMGGradient;
    system->GetSizeModule().enabled = true;
    SetLine(system->GetSizeModule().curve, 1.0f, 0.5f);
    UVModule& sheet = system->GetUVModule();
    sheet.enabled = true;
    // The same 4 x 4 layout is repeated in the frame's call to ComputeParticleRenderConstants and
    // in the plain loop's tiles and tile; change all of them together.
    sheet.tilesX = sheet.tilesY = 4;
    SetLine(sheet.frameOverTime, 0.0f, 1.0f);
    sheet.CheckConsistency();
    std::vector<ParticleRecord> records = MakeRecords();
    system->SetParticles(records.data(), records.size());
    system->Play(false);
    return gameObject->QueryComponent<ParticleSystemRenderer>();
}

void BM_ParticleSystemFrame(benchmark::State& state)
{
    // Built outside the timed loop. The library may call this function several times while it
    // settles on an iteration count, and each call starts from a new system with the starting
    // ages.
    ParticleSystemRenderer& renderer = *MakeRenderer();
    ParticleSystem& system = *renderer.GetGameObject()->QueryComponent<ParticleSystem>();
    std::vector<ParticleQuadVertex> vertices(size_t(4 * kParticles));
    ParticleCameraInfo camera;
    camera.farViewportWidth = 1000.0f;
    const Matrix4x4f view, particleSpace;
    auto frame = [&]
    {
        // The count is read only after these three calls, so the attributes and geometry cover the
        // particles that remain after the step.
        system.PrepareUpdate(kStep, false);
        system.Update(system.GetParticles(), kStep, false, false, 0);
        system.FinishUpdate();
        // What RenderParticles does for a batch target, without the device's view matrix.
        const ParticleBuffer& particles = system.GetParticles();
        ParticleRenderData data;
        ComputeRenderAttributes(system, particles, 0, particles.Count(), data);
        ParticleRenderConstants constants;
        ComputeParticleRenderConstants(renderer.GetRendererSettings(), view, particleSpace, camera, 4, 4, true,
                                       constants);
        // Holds bare pointers into data, so it is made after ComputeRenderAttributes has filled
        // the arrays, and data must live until the geometry is written.
        const ParticleRenderArrays arrays{data.colors.data(), data.sizes.data(), data.sheetIndices.data()};
        GenerateParticleGeometry(constants, particles, arrays, 0, particles.Count(), vertices.data());
    };
    frame(); // warm
    for (auto _ : state)
    {
        frame();
        // Makes the compiler assume memory is read here, so it can't drop vertex writes that
        // nothing else uses.
        benchmark::ClobberMemory();
    }
    // The item rate below assumes kParticles per frame whatever the system holds; this counter
    // shows whether the count stayed there.
    state.counters["particles"] = double(system.GetParticleCount());
    state.SetItemsProcessed(state.iterations() * kParticles);
}

// The same frame written directly: the update's integration and countdown, then per particle its age,
// colour, size and sheet frame and its four billboard corners in view space.
void BM_PlainParticleLoop(benchmark::State& state)
{
    const std::vector<ParticleRecord> records = MakeRecords();
    std::vector<Vector3f> position(kParticles), velocity(kParticles);
    std::vector<float> lifetime(kParticles), startLifetime(kParticles), size(kParticles), rotation(kParticles);
    for (size_t i = 0; i < size_t(kParticles); ++i)
    {
        position[i] = records[i].position;
        velocity[i] = records[i].velocity;
        lifetime[i] = records[i].lifetime;
        startLifetime[i] = records[i].startLifetime;
        size[i] = records[i].size;
        rotation[i] = records[i].rotation;
    }
    std::vector<ParticleQuadVertex> vertices(size_t(4 * kParticles));
    Matrix4x4f view;
    const float tiles = 4.0f, tile = 0.25f;
    for (auto _ : state)
    {
        for (size_t i = 0; i < size_t(kParticles); ++i)
        {
            // Done as a pass of its own, as the system finishes its update before any vertex is
            // written. There is no death test, so the count stays fixed.
            lifetime[i] -= kStep;
            position[i] += velocity[i] * kStep;
        }
        for (size_t i = 0; i < size_t(kParticles); ++i)
        {
            const float age = (startLifetime[i] - lifetime[i]) / startLifetime[i];
            // Age as a fixed-point weight out of 256, so the colour lerp needs integers only. Age
            // 0.5 gives t = 128 and red (51 * 128 + 255 * 128) >> 8 = 153. While age is below 1, t
            // is at most 255.
            const int t = int(age * 256.0f);
            const ColorRGBA32 color(uint8_t((kYoung.r * (256 - t) + kOld.r * t) >> 8),
                                    uint8_t((kYoung.g * (256 - t) + kOld.g * t) >> 8),
                                    uint8_t((kYoung.b * (256 - t) + kOld.b * t) >> 8), 255);
            // Half the edge length, since the corner offsets below reach one unit either side of
            // the centre: size 0.1 at age 0.5 gives 0.0375.
            const float h = size[i] * (1.0f - 0.5f * age) * 0.5f;
            // The whole part picks the tile and the fraction blends towards the next. Age 0.35
            // gives 5.6: frame 5, blend 0.6.
            const float frameValue = age * tiles * tiles;
            const int frame = int(frameValue);
            const float blend = frameValue - float(frame);
            // Frames run left to right from the top row, and v grows upwards, hence the start at 1
            // - tile. Frame 5 is column 1, row 1: uMin 0.25, vMin 0.5. After frame 3 the next one
            // wraps to column 0 of row 1.
            const float uMin = float(frame % 4) * tile, vMin = (1.0f - tile) - float(frame / 4) * tile;
            const float uNext = float((frame + 1) % 4) * tile, vNext = (1.0f - tile) - float((frame + 1) / 4) * tile;
            const Vector3f p = view.MultiplyPoint3(position[i]);
            const float c = std::cos(rotation[i]), n = std::sin(rotation[i]);
            // Corners of a square turned by the rotation, in the order top left, top right, bottom
            // right, bottom left. At rotation 0 they are (-1, 1), (1, 1), (1, -1) and (-1, -1);
            // the uv arrays below follow the same order.
            const Vector3f e[4] = {Vector3f(n - c, n + c, 0), Vector3f(n + c, c - n, 0), Vector3f(c - n, -n - c, 0),
                                   Vector3f(-n - c, n - c, 0)};
            const float us[4] = {uMin, uMin + tile, uMin + tile, uMin}, vs[4] = {vMin + tile, vMin + tile, vMin, vMin};
            const float un[4] = {uNext, uNext + tile, uNext + tile, uNext},
                        vn[4] = {vNext + tile, vNext + tile, vNext, vNext};
            ParticleQuadVertex* out = &vertices[4 * i];
            for (int k = 0; k < 4; ++k)
            {
                out[k].position = p + e[k] * h;
                out[k].normal = Vector3f(0, 0, 1);
                out[k].color = color;
                out[k].uv = Vector2f(us[k], vs[k]);
                // The tangent carries no direction here: it holds the next frame's uv and the
                // blend weight.
                out[k].tangent = Vector4f(un[k], vn[k], blend, 0);
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(vertices.data());
    state.SetItemsProcessed(state.iterations() * kParticles);
}

BENCHMARK(BM_ParticleSystemFrame);
BENCHMARK(BM_PlainParticleLoop);
} // namespace

int main(int argc, char** argv)
{
    StartRegistry();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The strings must match the registered function names, or no rate is found for the
    // comparison.
    const double system = reporter.Rate("BM_ParticleSystemFrame");
    const double plain = reporter.Rate("BM_PlainParticleLoop");
    // Keeps the divisions below away from zero when a benchmark gave no rate, for example when a
    // command-line filter left it out.
    if (system > 0 && plain > 0)
    {
        // Rates are the inverse of times, so the system's time over the plain loop's is plain rate
        // over system rate: 7 million against 5 million particles a second prints 1.40, and the
        // frame below 2.000 ms.
        std::printf("10,000 particles drawn per frame: system/plain time %.2f (goal at most 1.5)\n", plain / system);
        std::printf("10,000 particles drawn per frame: system frame %.3f ms on one core (goal at most 2)\n",
                    1000.0 * kParticles / system);
    }
    benchmark::Shutdown();
    return 0;
}
