#pragma once
// What the fuzz targets share: a silent console, a hard failure for broken invariants, and the seed
// corpus. Started with NORVO_FUZZ_SEEDS=<directory>, a target writes its seeds there with the
// engine's own writers and exits instead of fuzzing (scripts/fuzz does this before each run).
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"

namespace FuzzSupport
{
inline int SilentConsole(int, const char*, va_list)
{
    return 0;
}

inline void Silence()
{
    SetConsolePrintHook(&SilentConsole);
}

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

inline void WriteSeed(const std::string& directory, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = directory + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::fprintf(stderr, "cannot write seed %s\n", path.c_str());
        std::exit(1);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Calls write(directory) and exits when seeds were asked for; returns otherwise.
template <class Writer> void WriteSeedsIfAsked(Writer write)
{
    const char* directory = std::getenv("NORVO_FUZZ_SEEDS");
    if (!directory || !*directory)
        return;
    write(std::string(directory));
    std::exit(0);
}

// One selector byte followed by the bytes of rest: the input shape of the targets that pick a reader by their
// first byte. Sized once and copied into, which also keeps g++ 12's bounds check from misreading an insert
// after a one-byte vector.
template <class Bytes> std::vector<uint8_t> Prefixed(uint8_t first, const Bytes& rest)
{
    std::vector<uint8_t> out(rest.size() + 1);
    out[0] = first;
    for (size_t i = 0; i < rest.size(); ++i)
        out[i + 1] = static_cast<uint8_t>(rest[i]);
    return out;
}
} // namespace FuzzSupport
