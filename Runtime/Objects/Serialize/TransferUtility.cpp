#include "Runtime/Objects/Serialize/TransferUtility.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

namespace
{
const uint32_t kClassIDBits = 0xFFF00000u;
const char* const kTypesDoNotMatch = "Source and Destination Types do not match";
} // namespace

void WriteObjectToVector(Object& object, std::vector<uint8_t>& buffer, uint32_t flags)
{
    MemoryCacheWriter writer(buffer);
    StreamedBinaryWrite transfer(flags, -2);
    CachedWriter& cursor = transfer.GetCachedWriter();
    cursor.InitWrite(writer);
    object.VirtualRedirectTransfer(transfer);
    size_t position = cursor.GetPosition();
    if (!cursor.EndWrite() || position != buffer.size())
        NORVO_ERROR("Error while writing serialized data.");
}

void ReadObjectFromVector(Object& object, const std::vector<uint8_t>& buffer, uint32_t flags)
{
    MemoryCacheReader reader(buffer);
    StreamedBinaryRead transfer(flags);
    CachedReader& cursor = transfer.GetCachedReader();
    cursor.InitRead(reader, 0, buffer.size());
    object.VirtualRedirectTransfer(transfer);
    if (cursor.EndRead() > buffer.size())
        NORVO_ERROR("Error while reading serialized data.");
}

void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t flags)
{
    tree = TypeTree();
    const ClassInfo* info = Object::GetClassInfo(object.GetCachedClassID());
    size_t size = info ? static_cast<size_t>(info->size) : 0;
    TypeTreeTransfer transfer(flags, tree, &object, size);
    transfer.BeginField("Base", object.GetClassName().c_str(), &object, kNoTransferMetaFlags);
    object.VirtualRedirectTransfer(transfer);
    transfer.EndField();
}

void CopySerialized(Object& source, Object& destination)
{
    if ((source.GetFlagWord() & kClassIDBits) != (destination.GetFlagWord() & kClassIDBits))
    {
        NORVO_ERROR(kTypesDoNotMatch);
        return;
    }
    if (source.HasScriptDefinedLayout())
    {
        TypeTree sourceTree, destinationTree;
        GenerateTypeTree(source, sourceTree, kIgnoreGameObjectLink);
        GenerateTypeTree(destination, destinationTree, kIgnoreGameObjectLink);
        if (!IsEqualTypeTree(sourceTree, destinationTree))
        {
            NORVO_ERROR(kTypesDoNotMatch);
            return;
        }
    }
    std::vector<uint8_t> buffer;
    WriteObjectToVector(source, buffer, kIgnoreGameObjectLink);
    ReadObjectFromVector(destination, buffer, kIgnoreGameObjectLink);
    destination.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

int IDCollectorFunctor::GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags)
{
    if (!(metaFlags & kStrongPPtrMask))
        return instanceID;
    Object* object = PPtrDereference(instanceID);
    if (object && m_IDs.insert(instanceID).second)
    {
        RemapPPtrTransfer transfer(kNoTransferFlags, false);
        transfer.SetGenerateIDFunctor(this);
        object->VirtualRedirectTransfer(transfer);
    }
    return instanceID;
}

void CollectReferencedObjects(Object& object, std::set<int>& ids)
{
    IDCollectorFunctor functor(ids);
    functor.GenerateInstanceID(object.GetInstanceID(), kStrongPPtrMask);
}
