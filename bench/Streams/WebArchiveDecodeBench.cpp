// Decoding a 50 MB compressed web archive: the in-memory decoder fed in 128 KB pieces, the whole
// WebStream (feeding thread + decoding worker), and liblzma's own decoder over the same LZMA stream.
// Each run happens in a child process so that its peak resident memory can be reported.
#include <benchmark/benchmark.h>

#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Foundation/Streams/CompressedFileStreamMemory.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "tools/WebArchive/WebArchiveWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <lzma.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const size_t kDecodedSize = 50u << 20;
const size_t kPiece = 0x20000;

struct Fixture
{
    std::string archivePath;
    std::string lzmaPath;
    size_t archiveSize = 0;
    size_t headerSize = 0;
};

// Text-like data that compresses about 3:1, written once per process.
const Fixture& GetFixture()
{
    static Fixture fixture = []
    {
        Fixture f;
        std::vector<WebArchiveFile> files;
        uint32_t state = 12345;
        const char* words[] = {"norvo ", "engine ", "archive ", "level ", "stream ", "block ", "decode ", "asset "};
        for (int i = 0; i < 10; ++i)
        {
            std::string data;
            data.reserve(kDecodedSize / 10);
            while (data.size() < kDecodedSize / 10)
            {
                state = state * 1103515245u + 12345u;
                data += words[(state >> 16) & 7];
                data.push_back((char)('a' + ((state >> 8) & 15)));
            }
            data.resize(kDecodedSize / 10);
            files.push_back({"CAB-" + std::to_string(i), data});
        }
        WebArchiveWriteOptions options;
        options.lzmaPreset = 1;
        options.filesPerLevel = {2, 3, 5};
        WebArchiveWriteResult result;
        if (!WriteWebArchive(files, options, result))
            abort();
        char dir[] = "/tmp/norvo_streams_bench_XXXXXX";
        if (!mkdtemp(dir))
            abort();
        f.archivePath = std::string(dir) + "/archive.norvo";
        f.lzmaPath = std::string(dir) + "/data.lzma";
        FILE* out = fopen(f.archivePath.c_str(), "wb");
        fwrite(result.archive.data(), 1, result.archive.size(), out);
        fclose(out);
        out = fopen(f.lzmaPath.c_str(), "wb");
        fwrite(result.dataSection.data(), 1, result.dataSection.size(), out);
        fclose(out);
        f.archiveSize = result.archive.size();
        f.headerSize = result.headerSize;
        return f;
    }();
    // Registered after the fixture is built, so it runs before the fixture is destroyed. The children
    // end with _exit, so only this process removes the files.
    static const bool removeAtExit =
        std::atexit(
            []
            {
                std::remove(fixture.archivePath.c_str());
                std::remove(fixture.lzmaPath.c_str());
                rmdir(fixture.archivePath.substr(0, fixture.archivePath.rfind('/')).c_str());
            }) == 0;
    (void)removeAtExit;
    return fixture;
}

// Runs `work` in a child; answers its wall time in seconds and its peak resident set in KB.
template <class Work> bool RunInChild(Work work, double& seconds, long& peakKB)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0)
        _exit(work() ? 0 : 1);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peakKB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads the file in download-sized pieces, as the network would hand them over.
template <class Sink> bool ForEachPiece(const std::string& path, size_t skip, Sink sink)
{
    FILE* in = fopen(path.c_str(), "rb");
    if (!in)
        return false;
    std::vector<uint8_t> piece(kPiece);
    size_t skipped = 0;
    while (size_t count = fread(piece.data(), 1, piece.size(), in))
    {
        size_t from = 0;
        if (skipped < skip)
        {
            from = std::min(count, skip - skipped);
            skipped += from;
        }
        if (from < count)
            sink(piece.data() + from, (uint32_t)(count - from));
    }
    fclose(in);
    return true;
}

// Totals over every run, so the figures are the mean rate and the highest peak of them all.
struct Runs
{
    double seconds = 0;
    long peakKB = 0;

    void Add(benchmark::State& state, double runSeconds, long runPeakKB)
    {
        state.SetIterationTime(runSeconds);
        seconds += runSeconds;
        peakKB = std::max(peakKB, runPeakKB);
    }
    void Report(benchmark::State& state) const
    {
        if (seconds <= 0)
            return;
        state.counters["MB_per_s"] = (double)state.iterations() * (double)kDecodedSize / (1 << 20) / seconds;
        state.counters["peak_RSS_MB"] = (double)peakKB / 1024.0;
    }
};

void BM_CompressedFileStreamMemory(benchmark::State& state)
{
    const Fixture& f = GetFixture();
    Runs runs;
    for (auto _ : state)
    {
        double seconds = 0;
        long peak = 0;
        const bool ok = RunInChild(
            [&]
            {
                MemoryManager::StaticInitialize();
                CompressedFileStreamMemory stream;
                ForEachPiece(f.archivePath, f.headerSize,
                             [&](const uint8_t* data, uint32_t length) { stream.Feed(data, length); });
                stream.Finish();
                if (!stream.GetError().empty() || stream.GetProcessedSize() != stream.GetTotalSize())
                    fprintf(stderr, "decoding stopped at %u: %s\n", stream.GetProcessedSize(),
                            stream.GetError().c_str());
                return stream.GetError().empty() && stream.GetProcessedSize() == stream.GetTotalSize();
            },
            seconds, peak);
        if (!ok)
        {
            state.SkipWithError("decoding failed");
            break;
        }
        runs.Add(state, seconds, peak);
    }
    runs.Report(state);
}

void BM_WebStream(benchmark::State& state)
{
    const Fixture& f = GetFixture();
    Runs runs;
    for (auto _ : state)
    {
        double seconds = 0;
        long peak = 0;
        const bool ok = RunInChild(
            [&]
            {
                MemoryManager::StaticInitialize();
                WebStream* stream = new WebStream("", 0, 0);
                stream->Retain();
                ForEachPiece(f.archivePath, 0,
                             [&](const uint8_t* data, uint32_t length)
                             { stream->FeedDownloadedData(data, length, WebStream::kFeedMore); });
                stream->FeedDownloadedData(nullptr, 0, WebStream::kFeedLast);
                stream->FinishDecoding();
                const bool good = !stream->HasError() && stream->GetCompleteLevelCount() == 3;
                stream->Release();
                return good;
            },
            seconds, peak);
        if (!ok)
        {
            state.SkipWithError("decoding failed");
            break;
        }
        runs.Add(state, seconds, peak);
    }
    runs.Report(state);
}

// liblzma's own decoder over the same LZMA stream, fed the same pieces in the same kind of child and
// writing into memory it keeps, as the engine keeps its decoded blocks.
bool DecodeWithLiblzmaKeepingOutput(const std::string& lzmaPath)
{
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK)
        return false;
    // The data section holds the files and their directory, a little more than the files alone. The
    // memory is left uninitialised, as the engine's blocks are: zeroing it first would charge the
    // baseline a pass the engine does not make.
    size_t capacity = kDecodedSize + (1u << 20);
    std::unique_ptr<uint8_t[]> output(new uint8_t[capacity]);
    stream.next_out = output.get();
    stream.avail_out = capacity;
    lzma_ret result = LZMA_OK;
    ForEachPiece(lzmaPath, 0,
                 [&](const uint8_t* data, uint32_t length)
                 {
                     stream.next_in = data;
                     stream.avail_in = length;
                     while (result == LZMA_OK && stream.avail_in > 0)
                     {
                         if (stream.avail_out == 0)
                         {
                             const size_t used = capacity;
                             std::unique_ptr<uint8_t[]> larger(new uint8_t[capacity * 2]);
                             std::memcpy(larger.get(), output.get(), used);
                             output = std::move(larger);
                             capacity *= 2;
                             stream.next_out = output.get() + used;
                             stream.avail_out = capacity - used;
                         }
                         result = lzma_code(&stream, LZMA_RUN);
                     }
                 });
    const size_t decoded = static_cast<size_t>(stream.total_out);
    lzma_end(&stream);
    return (result == LZMA_OK || result == LZMA_STREAM_END) && decoded >= kDecodedSize;
}

void BM_LiblzmaDecodeLzma(benchmark::State& state)
{
    const Fixture& f = GetFixture();
    Runs runs;
    for (auto _ : state)
    {
        double seconds = 0;
        long peak = 0;
        const bool ok = RunInChild([&] { return DecodeWithLiblzmaKeepingOutput(f.lzmaPath); }, seconds, peak);
        if (!ok)
        {
            state.SkipWithError("liblzma failed or its output was not the decoded size");
            break;
        }
        runs.Add(state, seconds, peak);
    }
    runs.Report(state);
}
} // namespace

BENCHMARK(BM_CompressedFileStreamMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WebStream)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LiblzmaDecodeLzma)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
