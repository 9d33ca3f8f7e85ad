// Feeds arbitrary bytes to the streamed read of the assets a scene references by the dozen:
// materials, shaders, sprites, cube maps, 3D textures, plus a bare animation curve. The first byte
// picks the kind; a read object is written back, and a curve is evaluated across and past its keys.
// Whatever the data, nothing may read or write outside the object or the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Serialize/AnimationCurveTransfer.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"

namespace
{
// The index in this table is the selector value stored in each seed. Inserting or reordering
// entries changes what existing inputs select, and also moves the curve's value.
const int kObjectKinds[] = {ClassID::kMaterial, ClassID::kShader, ClassID::kSprite, ClassID::kCubemap,
                            ClassID::kTexture3D};
const int kKindCount = sizeof(kObjectKinds) / sizeof(kObjectKinds[0]);
// With five object kinds this is 5, one past the last valid index, so it must be handled before
// kObjectKinds is indexed.
const int kCurveKind = kKindCount; // the last selector value reads a curve

Object* Make(int classID)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    return object;
}

std::vector<uint8_t> WithSelector(uint8_t selector, const std::vector<uint8_t>& body)
{
    return FuzzSupport::Prefixed(selector, body);
}

// The transfer writes through a cached writer, so EndWrite has to run before the bytes are
// returned. The curve is taken by non-const reference because the same Transfer also serves
// reading.
std::vector<uint8_t> WriteCurve(AnimationCurve& curve)
{
    std::vector<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamedBinaryWrite transfer(0, -2);
    transfer.GetCachedWriter().InitWrite(writer);
    curve.Transfer(transfer);
    transfer.GetCachedWriter().EndWrite();
    return bytes;
}

void ReadCurve(const std::vector<uint8_t>& bytes)
{
    AnimationCurve curve;
    MemoryCacheReader reader(bytes);
    StreamedBinaryRead transfer(0);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    curve.Transfer(transfer);
    transfer.GetCachedReader().EndRead();
    // For the seed curve with keys at 0, 0.5 and 1, these times fall before the first key, on
    // keys, between two and after the last, with huge values at both ends. The results are
    // dropped; only the evaluation itself is exercised.
    for (float t : {-1e30f, -1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 3.5f, 1e30f})
    {
        curve.Evaluate(t);
        curve.EvaluateClamp(t);
    }
    // The bytes are discarded; the call runs the write code over whatever keys were read.
    WriteCurve(curve);
}

void WriteSeeds(const std::string& directory)
{
    for (int kind = 0; kind < kKindCount; ++kind)
    {
        Object* object = Make(kObjectKinds[kind]);
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*object, bytes);
        // The name is copied before the object is destroyed on the next line, since it is still
        // needed for the seed file.
        const std::string name = "default-" + std::string(object->GetClassName().c_str());
        DestroySingleObject(object);
        FuzzSupport::WriteSeed(directory, name, WithSelector(static_cast<uint8_t>(kind), bytes));
    }
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 0.0f));
    curve.AddKey(Keyframe(0.5f, 2.0f));
    curve.AddKey(Keyframe(1.0f, -1.0f));
    FuzzSupport::WriteSeed(directory, "curve-three-keys", WithSelector(kCurveKind, WriteCurve(curve)));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterTexturesTextClasses();
        RegisterShadingClasses();
    };
    hostOptions.installServices = [&] { InstallObjectsServices(); };
    // Must precede the seeds: WriteSeeds makes one object of each kind, which needs the classes
    // registered above.
    StartEngineHost(hostOptions);
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Taken modulo 6, so bytes 0 to 4 pick an object, 5 picks the curve, and 6 starts again at the
    // material.
    const int kind = data[0] % (kKindCount + 1);
    // The copy holds exactly the bytes after the selector, so a memory checker can notice a read
    // past its end. A one-byte input gives an empty body, which is still read.
    const std::vector<uint8_t> body(data + 1, data + size);
    if (kind == kCurveKind)
    {
        ReadCurve(body);
        return 0;
    }
    Object* object = Make(kObjectKinds[kind]);
    ReadObjectFromVector(*object, body);
    std::vector<uint8_t> written;
    WriteObjectToVector(*object, written);
    // Each run destroys the object it made, so objects do not pile up over the many runs in one
    // process.
    DestroySingleObject(object);
    return 0;
}
