#pragma once
// The coverage of fuzz targets whose code under test is managed, and so not instrumented: the harness
// answers each input with what happened, a line a step, and each line counts as a feature of its own in
// counters that libFuzzer reads beside its own (a target defines them once, in the section libFuzzer
// looks for). An input that gives a new kind of outcome is kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzSupport
{
inline void CountOutcomes(const std::string& outcomes, uint8_t* counters, size_t count)
{
    size_t begin = 0;
    while (begin < outcomes.size())
    {
        size_t end = outcomes.find('\n', begin);
        if (end == std::string::npos)
            end = outcomes.size();
        // FNV-1a over the line.
        uint32_t hash = 2166136261u;
        for (size_t i = begin; i < end; ++i)
            hash = (hash ^ static_cast<uint8_t>(outcomes[i])) * 16777619u;
        uint8_t& counter = counters[hash % count];
        if (counter < 255)
            ++counter;
        begin = end + 1;
    }
}
// Hands the input to a harness's Read(IntPtr bytes, int size) through invoke(arguments), which answers the
// outcome lines, and counts them. The bytes are an exact-size copy, so that ASan sees a read past the end
// of what managed code was handed.
template <class Invoke>
void ReadAndCount(const uint8_t* data, size_t size, uint8_t* counters, size_t count, Invoke invoke)
{
    std::vector<uint8_t> bytes(data, data + size);
    void* pointer = bytes.data();
    int length = static_cast<int>(size);
    void* arguments[] = {&pointer, &length};
    CountOutcomes(invoke(arguments), counters, count);
}
} // namespace FuzzSupport
