// Feeds arbitrary bytes to StreamedBinaryRead of a structure with strings, arrays and nesting.
// The first byte picks the transfer flags (byte order, serialized-file references); whatever the
// data, the read must stay inside the buffer and allocate no more than the data can describe.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"

namespace
{
struct FuzzKey
{
    NORVO_DECLARE_SERIALIZE(Keyframe)
    float time = 0;
    Vector3f value;
    std::vector<std::string> tags;
};

template <class TransferFunction> void FuzzKey::Transfer(TransferFunction& transfer)
{
    TRANSFER(time);
    TRANSFER(value);
    TRANSFER(tags);
}

struct FuzzObject
{
    NORVO_DECLARE_SERIALIZE(FuzzObject)
    std::string m_Name;
    bool m_Enabled = false;
    uint16_t m_Layer = 0;
    std::vector<int32_t> m_Ints;
    std::vector<Vector3f> m_Points;
    std::vector<FuzzKey> m_Keys;
    std::vector<std::vector<uint8_t>> m_Blocks;
    Quaternionf m_Rotation;
    Matrix4x4f m_Matrix;
    double m_Double = 0;
    int64_t m_Long = 0;
};

template <class TransferFunction> void FuzzObject::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Name);
    TRANSFER(m_Enabled);
    TRANSFER(m_Layer);
    transfer.Align();
    TRANSFER(m_Ints);
    TRANSFER(m_Points);
    TRANSFER(m_Keys);
    TRANSFER(m_Blocks);
    transfer.Align();
    TRANSFER(m_Rotation);
    TRANSFER(m_Matrix);
    TRANSFER(m_Double);
    TRANSFER(m_Long);
}

int SilentConsole(int, const char*, va_list)
{
    return 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool silenced = (SetConsolePrintHook(SilentConsole), true);
    (void)silenced;
    if (size == 0)
        return 0;
    uint32_t flags = (data[0] & 1 ? kSwapEndianess : 0) | (data[0] & 2 ? kReadWriteFromSerializedFile : 0);
    // The object's range starts a little into the data, as objects in a file do.
    size_t start = (data[0] >> 2) % 8;
    if (start >= size)
        start = size - 1;
    // Copy into a buffer of exactly the data's size so that ASan sees any overrun.
    std::vector<uint8_t> bytes(data, data + size);
    MemoryCacheReader reader(bytes.data(), bytes.size());
    StreamedBinaryRead read(flags);
    CachedReader& cursor = read.GetCachedReader();
    cursor.InitRead(reader, start, bytes.size() - start);
    FuzzObject object;
    object.Transfer(read);
    cursor.EndRead();
    return 0;
}
