// Loading a 10,000-object serialized file: every object by instance id on the main thread, and the
// whole file on the calling thread as the loading thread does, followed by integration.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// The item type that fills the file. Besides its inherited name it has a plain number, a reference
// to another item and a float array, so a load has to handle fixed-size data, a link between
// objects and a variable-length array.
class BenchItem : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS(BenchItem, 201, NamedObject)
    NORVO_DECLARE_TRANSFER()
  public:
    explicit BenchItem(MemLabel label) : NamedObject(label) {}
    int32_t m_Value = 0;
    PPtr<Object> m_Next;
    std::vector<float> m_Samples;
};
} // namespace

NORVO_IMPLEMENT_OBJECT_CLASS(BenchItem)
template <class TransferFunction> void BenchItem::Transfer(TransferFunction& transfer)
{
    // The base class transfers its fields first, then the three fields here. The order of these
    // calls is the order in which the fields are visited, so changing it changes the layout of the
    // data.
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Next);
    TRANSFER(m_Samples);
}
NORVO_IMPLEMENT_TRANSFER(BenchItem)

namespace
{
constexpr int kObjectCount = 10000;

struct BenchFile
{
    std::string folder;
    std::string path;
    size_t bytes = 0;

    BenchFile()
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            // BenchItem has to be known by its class id before the constructor produces items with
            // that id further down.
            NORVO_REGISTER_CLASS(BenchItem);
        };
        StartEngineHost(hostOptions);
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array rather than a string literal.
        char pattern[] = "/tmp/norvo-persistent-bench-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/level0";
        SetBasePath(folder);
        InstallPersistentManagerServices();

        SerializedFileWriter writer;
        std::vector<BenchItem*> items;
        for (int i = 0; i < kObjectCount; ++i)
        {
            BenchItem* item =
                static_cast<BenchItem*>(Object::Produce(BenchItem::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            item->m_Value = i;
            // Sixteen floats are 64 bytes per item, so the samples alone account for 640,000 bytes
            // of the file.
            item->m_Samples.assign(16, float(i));
            item->SetName(("item" + std::to_string(i)).c_str());
            // Links the previous item to this one: item 0 points to item 1, and so on. The last
            // item keeps its default m_Next.
            if (!items.empty())
                items.back()->m_Next = item;
            items.push_back(item);
        }
        // A second pass, so that the links are all set before an item goes to the writer. Item i
        // gets file id i + 1, giving ids 1 to 10,000, and the load by instance id asks for the
        // same range.
        for (int i = 0; i < kObjectCount; ++i)
            writer.AddObject(i + 1, *items[i]);
        std::vector<uint8_t> data;
        writer.Write(data);
        bytes = data.size();
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), file);
        std::fclose(file);
        // The source items must go before a benchmark runs, because DestroyAll finds items by
        // class and would otherwise pick these up along with the loaded ones.
        DeleteObjectBatch(std::vector<Object*>(items.begin(), items.end()));
    }
    ~BenchFile()
    {
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
};

BenchFile& File()
{
    // Built on the first call and shared by both benchmarks. They call this ahead of their timed
    // loops, so writing the file is not measured. The destructor removes the file at exit.
    static BenchFile file;
    return file;
}

void DestroyAll()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(BenchItem::kClassID, &objects, false);
    DeleteObjectBatch(objects);
}

void BM_LoadEveryObjectByInstanceID(benchmark::State& state)
{
    BenchFile& file = File();
    for (auto _ : state)
    {
        state.PauseTiming();
        PathNamePersistentManager* manager = new PathNamePersistentManager();
        std::vector<int> ids(kObjectCount);
        // Ids are obtained while the clock is stopped, which leaves just the dereferences in the
        // measured time.
        for (int i = 0; i < kObjectCount; ++i)
            ids[i] = manager->GetInstanceIDFromPathAndFileID("level0", i + 1);
        state.ResumeTiming();
        for (int id : ids)
            benchmark::DoNotOptimize(PPtrDereference(id));
        state.PauseTiming();
        // The loaded items are destroyed while their manager still exists, and the next iteration
        // starts with a new manager and no items.
        DestroyAll();
        delete manager;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.SetBytesProcessed(state.iterations() * int64_t(file.bytes));
}
BENCHMARK(BM_LoadEveryObjectByInstanceID)->Unit(benchmark::kMillisecond);

void BM_LoadFileCompletelyThreadedAndIntegrate(benchmark::State& state)
{
    BenchFile& file = File();
    for (auto _ : state)
    {
        state.PauseTiming();
        PathNamePersistentManager* manager = new PathNamePersistentManager();
        std::vector<int> pathIDs, instanceIDs;
        state.ResumeTiming();
        manager->LoadFileCompletelyThreaded("level0", pathIDs, instanceIDs, -1, false, nullptr);
        manager->IntegrateAllThreadedObjects();
        state.PauseTiming();
        DestroyAll();
        delete manager;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.SetBytesProcessed(state.iterations() * int64_t(file.bytes));
}
// A loading thread does the reading, so the rate is over wall time.
BENCHMARK(BM_LoadFileCompletelyThreadedAndIntegrate)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
