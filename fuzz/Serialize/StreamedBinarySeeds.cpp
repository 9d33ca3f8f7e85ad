// Seeds of the streamed-binary target: the target's own structure written by the engine's binary
// write transfer, in both byte orders, empty and filled, at the read starts the first byte picks.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzObject.h"
#include "FuzzSupport.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"

namespace
{
FuzzObject Filled()
{
    FuzzObject object;
    object.m_Name = "Hero";
    object.m_Enabled = true;
    object.m_Layer = 5;
    object.m_Ints = {1, -2, 300000, 0x7fffffff};
    object.m_Points = {Vector3f(1.0f, 2.0f, 3.0f), Vector3f(-0.5f, 0.0f, 8.0f)};
    FuzzKey key;
    key.time = 0.25f;
    key.value = Vector3f(0.0f, 1.0f, 0.0f);
    key.tags = {"in", "out", ""};
    object.m_Keys = {key, FuzzKey()};
    object.m_Blocks = {{1, 2, 3}, {}, {0xff}};
    object.m_Rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    object.m_Double = 1.5;
    object.m_Long = -1234567890123LL;
    return object;
}

// The first byte: bit 0 swaps the byte order, bit 1 reads as from a serialized file, bits 2..4 the
// read start; the object follows at that start.
std::vector<uint8_t> Seed(FuzzObject object, bool swap, bool fromFile, size_t start)
{
    std::vector<uint8_t> seed(start, 0);
    seed[0] = static_cast<uint8_t>((swap ? 1 : 0) | (fromFile ? 2 : 0) | (start << 2));
    std::vector<uint8_t> written;
    MemoryCacheWriter writer(written);
    StreamedBinaryWrite write((swap ? uint32_t(kSwapEndianess) : 0u) |
                              (fromFile ? uint32_t(kReadWriteFromSerializedFile) : 0u));
    write.GetCachedWriter().InitWrite(writer);
    object.Transfer(write);
    write.GetCachedWriter().EndWrite();
    seed.insert(seed.end(), written.begin(), written.end());
    return seed;
}

void WriteSeeds(const std::string& directory)
{
    FuzzSupport::WriteSeed(directory, "filled", Seed(Filled(), false, false, 1));
    FuzzSupport::WriteSeed(directory, "filled-swapped", Seed(Filled(), true, false, 1));
    FuzzSupport::WriteSeed(directory, "filled-from-file-start-4", Seed(Filled(), false, true, 4));
    FuzzSupport::WriteSeed(directory, "filled-swapped-start-7", Seed(Filled(), true, true, 7));
    FuzzSupport::WriteSeed(directory, "empty", Seed(FuzzObject(), false, false, 1));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}
