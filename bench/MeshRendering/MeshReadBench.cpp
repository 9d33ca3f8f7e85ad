// Reading a 65,000-vertex mesh (every channel, a triangle list) from a serialized file, against a
// plain copy of the same object bytes into a new buffer, the floor any read has to pay. The ratio of
// the two rates is printed at the end (goal: as close to 1 as the per-object work allows).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshRenderingClasses.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "bench/Support/RateReporter.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// The indices below are 16 bits wide, so this count can't pass 65,536; the highest index used is
// 64,999.
const uint32_t kVertexCount = 65000;

// Fixture for both benchmarks: one mesh built in memory, then kept as a file to load from and as
// the bytes to copy. The destructor deletes what the constructor put on disk.
struct MeshFile
{
    std::string folder;
    std::string path;
    std::vector<uint8_t> objectBytes; // the mesh's serialized state, as it lies in the file

    MeshFile()
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            RegisterMeshRenderingClasses();
        };
        StartEngineHost(hostOptions);
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array and not
        // a string literal.
        char pattern[] = "/tmp/norvo-mesh-bench-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/level0";
        // The read benchmark asks for "level0" without a folder, so the base path has to point
        // here first.
        SetBasePath(folder);
        InstallPersistentManagerServices();

        Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->SetName("Terrain");
        mesh->ResizeVertices(kVertexCount, kVertexChannelMaskAll);
        VertexData& data = mesh->GetVertexData();
        float* bytes = reinterpret_cast<float*>(data.GetDataPtr());
        // Fills the whole vertex buffer as one run of floats, whatever channel each belongs to,
        // with finite values from -1 to 1.
        for (uint32_t i = 0; i < data.GetDataSize() / 4; ++i)
            bytes[i] = std::sin(0.001f * i);
        std::vector<uint8_t>& indices = mesh->GetIndexBuffer();
        // Three 2-byte indices for each of the 64,998 triangles, 389,988 bytes in all.
        indices.resize(6 * (kVertexCount - 2));
        for (uint32_t i = 0; i < 3 * (kVertexCount - 2); ++i)
        {
            // Triangle t uses vertices t, t + 1 and t + 2: i = 7 is corner 1 of triangle 2 and
            // gives 3, and the last i, 194,993, gives 64,997 + 2 = 64,999.
            uint16_t index = static_cast<uint16_t>(i / 3 + i % 3);
            std::memcpy(&indices[2 * i], &index, 2);
        }
        // Counted in indices, not bytes: 194,994, half the size of the index buffer.
        mesh->GetSubMeshes()[0].indexCount = 3 * (kVertexCount - 2);
        mesh->GetSubMeshes()[0].vertexCount = kVertexCount;

        WriteObjectToVector(*mesh, objectBytes, kReadWriteFromSerializedFile);
        SerializedFileWriter writer;
        // The read benchmark looks the mesh up under this same ID, 1.
        writer.AddObject(1, *mesh);
        writer.WriteToFile(path);
        DestroySingleObject(mesh);
    }
    ~MeshFile()
    {
        // The file goes first, since rmdir removes only an empty folder.
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
};

MeshFile& File()
{
    // Built on the first call and reused after that, however often the library reruns a benchmark
    // function. Both callers fetch it before their loop, so the setup is never timed.
    static MeshFile file;
    return file;
}

void BM_ReadMeshFromSerializedFile(benchmark::State& state)
{
    MeshFile& file = File();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each pass gets its own manager, made with the clock stopped, so that the timed part is
        // the dereference alone.
        PathNamePersistentManager* manager = new PathNamePersistentManager();
        int id = manager->GetInstanceIDFromPathAndFileID("level0", 1);
        state.ResumeTiming();
        Object* mesh = PPtrDereference(id);
        benchmark::DoNotOptimize(mesh);
        state.PauseTiming();
        // A load that gave no mesh, or one of another size, must not count as a fast read.
        const bool loaded = mesh && static_cast<Mesh*>(mesh)->GetVertexCount() == kVertexCount;
        // Cleanup comes before the check, so the failing path also frees the mesh and the manager.
        if (mesh)
            DestroySingleObject(mesh);
        delete manager;
        if (!loaded)
        {
            state.SkipWithError("the mesh did not load");
            break;
        }
        state.ResumeTiming();
    }
    // Both benchmarks count the same number of bytes per pass, so the ratio of their rates is the
    // inverse ratio of their times.
    state.SetBytesProcessed(state.iterations() * int64_t(file.objectBytes.size()));
}
BENCHMARK(BM_ReadMeshFromSerializedFile)->Unit(benchmark::kMillisecond);

void BM_CopyObjectBytes(benchmark::State& state)
{
    MeshFile& file = File();
    for (auto _ : state)
    {
        // A new vector each pass, so its allocation and release are timed along with the copy.
        std::vector<uint8_t> copy(file.objectBytes.begin(), file.objectBytes.end());
        benchmark::DoNotOptimize(copy.data());
        // Together with DoNotOptimize, this keeps the compiler from dropping a copy that nobody
        // reads.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(file.objectBytes.size()));
}
BENCHMARK(BM_CopyObjectBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("bytes_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double read = reporter.RateStartingWith("BM_ReadMeshFromSerializedFile");
    const double copy = reporter.RateStartingWith("BM_CopyObjectBytes");
    if (read > 0 && copy > 0)
        std::printf("mesh read %.0f MB/s, object copy %.0f MB/s: read/copy %.3f (goal 1)\n", read / 1e6, copy / 1e6,
                    read / copy);
    benchmark::Shutdown();
    return 0;
}
