// Reads about 100 MB of serialized objects from memory through StreamedBinaryRead, next to a plain
// memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"

namespace
{
const size_t kTotalBytes = 100u << 20;

// A mesh-like object: mostly plain-data arrays.
struct BenchArrays
{
    NORVO_DECLARE_SERIALIZE(BenchArrays)
    int32_t m_Flags = 0;
    std::vector<Vector3f> m_Vertices;
    std::vector<float> m_Weights;
    std::vector<uint16_t> m_Indices;
};

template <class TransferFunction> void BenchArrays::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Flags);
    TRANSFER(m_Vertices);
    TRANSFER(m_Weights);
    TRANSFER(m_Indices);
    transfer.Align();
}

// A component-like object: a name and a dozen scalars.
struct BenchSmall
{
    NORVO_DECLARE_SERIALIZE(BenchSmall)
    std::string m_Name;
    Vector3f m_Position;
    Vector3f m_Scale;
    float m_Mass = 0;
    int32_t m_Layer = 0;
    uint32_t m_Mask = 0;
    bool m_Enabled = false;
    uint8_t m_Mode = 0;
};

template <class TransferFunction> void BenchSmall::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Name);
    TRANSFER(m_Position);
    TRANSFER(m_Scale);
    TRANSFER(m_Mass);
    TRANSFER(m_Layer);
    TRANSFER(m_Mask);
    TRANSFER(m_Enabled);
    TRANSFER(m_Mode);
    transfer.Align();
}

// The same scalars without the name: a layout that is read as one run when declared plain, next to
// the same fields read one by one.
template <bool kPlain> struct BenchScalars;
template <class TransferFunction, class T> void TransferScalars(T& data, TransferFunction& transfer)
{
    transfer.Transfer(data.m_Position, "m_Position");
    transfer.Transfer(data.m_Scale, "m_Scale");
    transfer.Transfer(data.m_Mass, "m_Mass");
    transfer.Transfer(data.m_Layer, "m_Layer");
    transfer.Transfer(data.m_Mask, "m_Mask");
    transfer.Transfer(data.m_Enabled, "m_Enabled");
    transfer.Transfer(data.m_Mode, "m_Mode");
    transfer.Align();
}
template <> struct BenchScalars<true>
{
    NORVO_DECLARE_PLAIN_SERIALIZE(BenchScalars)
    Vector3f m_Position;
    Vector3f m_Scale;
    float m_Mass = 0;
    int32_t m_Layer = 0;
    uint32_t m_Mask = 0;
    bool m_Enabled = false;
    uint8_t m_Mode = 0;
};
template <> struct BenchScalars<false>
{
    NORVO_DECLARE_SERIALIZE(BenchScalars)
    Vector3f m_Position;
    Vector3f m_Scale;
    float m_Mass = 0;
    int32_t m_Layer = 0;
    uint32_t m_Mask = 0;
    bool m_Enabled = false;
    uint8_t m_Mode = 0;
};
template <class TransferFunction> void BenchScalars<true>::Transfer(TransferFunction& transfer)
{
    TransferScalars(*this, transfer);
}
template <class TransferFunction> void BenchScalars<false>::Transfer(TransferFunction& transfer)
{
    TransferScalars(*this, transfer);
}

template <class T> std::vector<uint8_t> WriteMany(T& prototype, size_t& count)
{
    std::vector<uint8_t> one;
    {
        MemoryCacheWriter writer(one);
        StreamedBinaryWrite write;
        write.GetCachedWriter().InitWrite(writer);
        prototype.Transfer(write);
        write.GetCachedWriter().EndWrite();
    }
    count = kTotalBytes / one.size();
    std::vector<uint8_t> all(one.size() * count);
    for (size_t i = 0; i < count; ++i)
        std::memcpy(all.data() + i * one.size(), one.data(), one.size());
    return all;
}

// A load reads each object through its class's own transfer routine, a call of its own; so do these
// rows. Folded into the loop, the routine's cost would depend on how many rows share it.
template <class T> __attribute__((noinline)) void TransferRead(T& object, StreamedBinaryRead& read)
{
    object.Transfer(read);
}

struct KeepObject
{
    template <class T> void operator()(T&) const {}
};

// Reads every object into one object; prepare runs on it before each read (inside the timing).
template <class T, class Prepare = KeepObject>
void ReadAll(benchmark::State& state, T& prototype, Prepare prepare = Prepare())
{
    size_t count = 0;
    std::vector<uint8_t> bytes = WriteMany(prototype, count);
    size_t objectSize = bytes.size() / count;
    MemoryCacheReader reader(bytes);
    T object;
    for (auto _ : state)
    {
        StreamedBinaryRead read;
        CachedReader& cursor = read.GetCachedReader();
        for (size_t i = 0; i < count; ++i)
        {
            cursor.InitRead(reader, i * objectSize, objectSize);
            prepare(object);
            TransferRead(object, read);
            cursor.EndRead();
        }
        benchmark::DoNotOptimize(object);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["objects"] = static_cast<double>(count);
}

void BM_ReadPlainDataArrays(benchmark::State& state)
{
    BenchArrays prototype;
    prototype.m_Vertices.assign(4000, Vector3f(1, 2, 3));
    prototype.m_Weights.assign(4000, 0.5f);
    prototype.m_Indices.assign(6000, 7);
    ReadAll(state, prototype);
}

void BM_ReadSmallObjects(benchmark::State& state)
{
    BenchSmall prototype;
    prototype.m_Name = "Collider";
    ReadAll(state, prototype);
}

// The same objects, each read into an empty name as a newly produced object has: the name grows on
// every read instead of being overwritten in place.
void BM_ReadSmallObjectsIntoEmptyNames(benchmark::State& state)
{
    BenchSmall prototype;
    prototype.m_Name = "Collider";
    ReadAll(state, prototype, [](BenchSmall& object) { object.m_Name.clear(); });
}

void BM_ReadPlainScalars(benchmark::State& state)
{
    BenchScalars<true> prototype;
    prototype.m_Enabled = true;
    ReadAll(state, prototype);
}

void BM_ReadScalarsByField(benchmark::State& state)
{
    BenchScalars<false> prototype;
    prototype.m_Enabled = true;
    ReadAll(state, prototype);
}

void BM_MemcpySameBytes(benchmark::State& state)
{
    std::vector<uint8_t> source(kTotalBytes, 1), target(kTotalBytes);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
// The same bytes copied object by object into one reused buffer, as the reads fill one object.
void BM_MemcpyPerObject(benchmark::State& state)
{
    const size_t chunk = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> source(kTotalBytes / chunk * chunk, 1), target(chunk);
    for (auto _ : state)
    {
        for (size_t offset = 0; offset < source.size(); offset += chunk)
        {
            std::memcpy(target.data(), source.data() + offset, chunk);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
}
} // namespace

BENCHMARK(BM_MemcpyPerObject)->Arg(76000)->Arg(52)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlainDataArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSmallObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSmallObjectsIntoEmptyNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlainScalars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadScalarsByField)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
