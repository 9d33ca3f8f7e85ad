#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"

#include "Runtime/Objects/Core/PersistentManagerHooks.h"

void StreamedBinaryWrite::TransferReferenceID(int32_t& instanceID)
{
    (void)m_Reserved;
    int32_t first = instanceID, second = 0;
    if (m_Flags & kReadWriteFromSerializedFile)
        InstanceIDToFileAndPathID(instanceID, &first, &second);
    TransferBasicData(first);
    TransferBasicData(second);
}

void StreamedBinaryWrite::TransferTypelessData(uint32_t size, void* source, TransferMetaFlags)
{
    if (size)
        m_Cache.Write(source, size);
    m_Cache.Align();
}
