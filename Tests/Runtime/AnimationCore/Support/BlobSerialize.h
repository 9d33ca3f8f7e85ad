#pragma once
// Writes and reads blob structures through the engine's file transfers, with a kinemo allocator as the
// read's user data, as the assets that own blobs do.
#include <cstdint>
#include <vector>

#include "Runtime/AnimationCore/Memory/Allocator.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

template <class T> std::vector<uint8_t> WriteBlobToBuffer(T& data)
{
    std::vector<uint8_t> buffer;
    MemoryCacheWriter writer(buffer);
    StreamedBinaryWrite transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    transfer.Transfer(data, "Base");
    transfer.GetCachedWriter().EndWrite();
    return buffer;
}

// Answers whether the read stayed inside the data.
template <class T>
bool ReadBlobFromBuffer(T& data, const std::vector<uint8_t>& buffer, kinemo::memory::Allocator* allocator)
{
    MemoryCacheReader reader(buffer);
    StreamedBinaryRead transfer;
    transfer.SetUserData(allocator);
    transfer.GetCachedReader().InitRead(reader, 0, buffer.size());
    transfer.Transfer(data, "Base");
    bool inBounds = !transfer.GetCachedReader().IsOutOfBounds();
    transfer.GetCachedReader().EndRead();
    return inBounds;
}

template <class T> void BuildBlobTypeTree(T& data, TypeTree& tree)
{
    TypeTreeTransfer transfer(0, tree, &data, sizeof(T));
    transfer.Transfer(data, "Base");
}
