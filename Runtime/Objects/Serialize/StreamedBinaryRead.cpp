#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"

#include "Runtime/Objects/Core/PersistentManagerHooks.h"

bool StreamedBinaryRead::ReportArrayLength(int32_t length, size_t minimumElementBytes)
{
    uint64_t needed = static_cast<uint64_t>(static_cast<uint32_t>(length)) * minimumElementBytes;
    m_Cache.CheckReadRange(m_Cache.GetPosition(), needed);
    return false;
}

void StreamedBinaryRead::TransferReferenceID(int32_t& instanceID)
{
    int32_t first, second;
    TransferBasicData(first);
    TransferBasicData(second);
    if (m_Flags & kReadWriteFromSerializedFile)
        instanceID = FileAndPathIDToInstanceID(first, second);
    else
        instanceID = first;
}

void StreamedBinaryRead::TransferTypelessData(uint32_t size, void* destination, TransferMetaFlags)
{
    if (size == 0)
        return;
    if (destination)
        m_Cache.Read(destination, size);
    else
        m_Cache.Skip(size);
    m_Cache.Align();
}
