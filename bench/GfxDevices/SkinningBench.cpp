// CPU skinning of 10,000-vertex meshes with 4 bones a vertex and normals, once a frame, through the
// device's skinning round on the job workers, against the same meshes skinned one after another on
// the calling thread in the same run. Goal: the round costs at most as much as the inline work
// (ratio_to_goal <= 1); with several meshes the workers should bring it well below.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Geometry/BufferedVBO.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"

namespace
{
const int kVertices = 10000;
const int kBones = 32;
const int kStride = 24; // position and normal

// A vertex buffer with no graphics API behind it: uploads go to BufferAllStreams, draws and index
// uploads do nothing, and the buffer never reports itself lost, so no drawing enters the measured
// time.
class TargetVBO : public BufferedVBO
{
  public:
    TargetVBO()
    {
        SetStreamMode(0, kStreamModeWritePersist);
        VertexBufferData data{};
        // Both channels have three components in stream 0, one at byte 0 and one at byte 12, and
        // together they fill the 24-byte stride. Info() describes the same layout with
        // normalOffset and destinationStride, so these must change together.
        data.channels[0] = {0, 0, 0, 3};
        data.channels[1] = {0, 12, 0, 3};
        data.streams[0] = {0x3, 0, 0, 0, kStride, 0};
        data.vertexCount = kVertices;
        BufferAllStreams(data);
    }
    void UploadVertices(const VertexBufferData& data) override { BufferAllStreams(data); }
    void UploadIndices(const IndexBufferData&) override {}
    void DrawRange(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    void DrawWithIndices(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t, uint32_t,
                         uint32_t) override
    {
    }
    bool IsBufferLost() const override { return false; }
};

struct Mesh
{
    // Info() hands out pointers into the mesh, so a Mesh must keep its address while skinning uses
    // it. The benchmark holds each one through a unique_ptr for that reason, since a growing
    // vector then moves only the pointers.
    alignas(64) Matrix4x4f bones[kBones];
    std::vector<float> source;
    std::vector<BoneInfluence> influences;
    std::vector<float> inlineOut;

    Mesh() : source(kVertices * 6), inlineOut(kVertices * 6)
    {
        for (int b = 0; b < kBones; ++b)
        {
            // Each bone gets a different matrix: bone 0 stays the identity, while bone 10 has 1.0
            // at (0, 3) and 0.1 at (1, 0).
            bones[b].SetIdentity();
            bones[b].Get(0, 3) = 0.1f * b;
            bones[b].Get(1, 0) = 0.01f * b;
        }
        for (int v = 0; v < kVertices; ++v)
        {
            for (int i = 0; i < 6; ++i)
                source[6 * v + i] = 0.001f * v + 0.1f * i;
            // The weights add up to 1 and the modulo keeps indices below kBones: vertex 30 uses
            // bones 30, 5, 11 and 3. A bone may occur twice, as bone 3 does for vertex 3.
            influences.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {v % kBones, (v + 7) % kBones, (v + 13) % kBones, 3}});
        }
    }

    SkinMeshInfo Info(void* destination)
    {
        SkinMeshInfo info;
        info.bonesPerVertex = 4;
        info.influences = influences.data();
        info.boneCount = kBones;
        info.sourceVertices = source.data();
        info.destinationVertices = destination;
        info.sourceStride = info.destinationStride = kStride;
        info.normalOffset = 12;
        info.skinNormals = true;
        info.vertexCount = kVertices;
        info.boneMatrices = bones;
        return info;
    }
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SkinningPerFrame(benchmark::State& state)
{
    const int meshCount = (int)state.range(0);
    // The scheduler is created before the inner block and destroyed after it, so the device,
    // meshes and targets are gone before the workers are.
    CreateJobScheduler();
    {
        RecordingGfxDevice device;
        std::vector<std::unique_ptr<Mesh>> meshes;
        std::vector<std::unique_ptr<TargetVBO>> targets;
        for (int i = 0; i < meshCount; ++i)
        {
            meshes.emplace_back(new Mesh());
            targets.emplace_back(new TargetVBO());
        }

        double roundSeconds = 0, inlineSeconds = 0;
        for (auto _ : state)
        {
            auto start = std::chrono::steady_clock::now();
            // The announced count matches the SkinMesh calls that follow. The clock is read only
            // after EndSkinning returns, so the cost of closing the round is included.
            device.BeginSkinning(meshCount);
            for (int i = 0; i < meshCount; ++i)
                device.SkinMesh(meshes[i]->Info(nullptr), targets[i].get());
            device.EndSkinning();
            roundSeconds += SecondsSince(start);

            // The same work on this thread, timed apart from the benchmark's own clock.
            state.PauseTiming();
            start = std::chrono::steady_clock::now();
            for (int i = 0; i < meshCount; ++i)
                SkinVerticesVectorized(meshes[i]->Info(meshes[i]->inlineOut.data()));
            inlineSeconds += SecondsSince(start);
            benchmark::DoNotOptimize(meshes.back()->inlineOut.data());
            state.ResumeTiming();
        }
        // Both sums cover the same iterations, so 2 ms of rounds against 4 ms inline gives 0.5.
        const double ratio = inlineSeconds > 0 ? roundSeconds / inlineSeconds : 0;
        state.counters["workers"] = GetJobScheduler()->GetWorkerCount();
        state.counters["round_vs_inline"] = ratio;
        state.counters["ratio_to_goal"] = ratio / 1.0;
        // An item is one vertex, so eight meshes count 80,000 items per iteration.
        state.SetItemsProcessed(state.iterations() * meshCount * kVertices);
    }
    DestroyJobScheduler();
}
// Real time is needed because the calling thread's processor time would leave out work done on the
// workers.
BENCHMARK(BM_SkinningPerFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
