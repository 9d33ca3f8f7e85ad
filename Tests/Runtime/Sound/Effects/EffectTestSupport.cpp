/*
 * Round-trips one object through the engine's streamed binary format in memory. The writing half
 * fills a byte buffer and returns it, and the reading half makes a new loose object and loads such
 * a buffer into it.
 */
#include "EffectTestSupport.h"

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"

Object* ProduceLoose(int classID)
{
    return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

std::vector<uint8_t> WriteStream(Object& object)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    StreamedBinaryWrite transfer(kNoTransferFlags, -2);
    transfer.GetCachedWriter().InitWrite(writer);
    object.VirtualRedirectTransfer(transfer);
    transfer.GetCachedWriter().EndWrite();
    return buffer;
}

Object* ReadStream(int classID, const std::vector<uint8_t>& bytes)
{
    Object* object = ProduceLoose(classID);
    MemoryCacheReader reader(bytes);
    StreamedBinaryRead transfer;
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    object->VirtualRedirectTransfer(transfer);
    transfer.GetCachedReader().EndRead();
    // Runs after the read has ended, so it checks the loaded values and not the defaults. Nothing
    // here destroys the object; that is left to the caller.
    object->CheckConsistency();
    return object;
}
