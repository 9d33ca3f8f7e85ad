// View-id and packer reads over arbitrary streams. The first byte picks the reader: a run of view
// ids, or a state read with delta compression, where the second byte splits the rest into the
// previous state and the stream. A view id that reads must write back to a stream that reads the
// same id; a delta read must fill the next state exactly as far as the values it read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/NetKit/BitStream.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"

namespace
{
void WriteSeeds(const std::string& directory)
{
    BitStream ids;
    ids.WriteUInt8(0);
    NetworkViewID scene = NetworkViewID::SceneID(5);
    scene.levelPrefix = 2;
    scene.Write(ids);
    NetworkViewID::AllocatedID(100000).Write(ids);
    FuzzSupport::WriteSeed(directory, "view-ids",
                           std::vector<uint8_t>(ids.GetData(), ids.GetData() + ids.GetNumberOfBytesUsed()));

    std::vector<uint8_t> state;
    BitStream stream;
    BitstreamPacker writer(&stream, &state, nullptr, 0, false);
    int32_t count = 3;
    float speed = 1.5f;
    std::string name = "abc";
    writer.PackInt(count);
    writer.PackFloat(speed, 0.1f);
    writer.PackString(name);
    std::vector<uint8_t> seed{1, static_cast<uint8_t>(state.size())};
    seed.insert(seed.end(), state.begin(), state.end());
    seed.insert(seed.end(), stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    FuzzSupport::WriteSeed(directory, "delta-state", seed);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 16))
        return 0;
    if (data[0] % 2 == 0)
    {
        BitStream stream(data + 1, size - 1);
        NetworkViewID id;
        while (id.Read(stream))
        {
            BitStream again;
            if (id.Write(again))
            {
                NetworkViewID reread;
                FuzzSupport::Require(reread.Read(again) && reread == id);
            }
        }
        return 0;
    }
    const size_t previousSize = data[1] < size - 2 ? data[1] : size - 2;
    const uint8_t* previous = data + 2;
    BitStream stream(previous + previousSize, size - 2 - previousSize);
    std::vector<uint8_t> next(previousSize, 0);
    BitstreamPacker reader(&stream, &next, previous, previousSize, true);
    bool flag = false;
    char letter = 0;
    int16_t small = 0;
    int32_t count = 0;
    float speed = 0;
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    NetworkViewID view;
    std::string name;
    reader.PackBool(flag);
    reader.PackChar(letter);
    reader.PackShort(small);
    reader.PackInt(count);
    reader.PackFloat(speed, 0.1f);
    reader.PackVector3(position, 0.1f);
    reader.PackQuaternion(rotation, 0.1f);
    reader.PackViewID(view);
    reader.PackString(name);
    // 1 + 1 + 2 + 4 + 4 + 12 + 16 + 12 fixed bytes, then the text's length and bytes.
    FuzzSupport::Require(reader.GetWritePosition() == 52 + 4 + name.size());
    FuzzSupport::Require(next.size() >= reader.GetWritePosition());
    return 0;
}
