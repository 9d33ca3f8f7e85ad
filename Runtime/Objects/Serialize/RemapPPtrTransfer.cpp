/*
 * Keeps a stack of meta flags in which each entry includes those beneath it, so the functor sees
 * the flags pushed by enclosing fields.
 */
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"

RemapPPtrTransfer::RemapPPtrTransfer(uint32_t flags, bool writeBack) : m_Flags(flags), m_WriteBack(writeBack)
{
    m_MetaFlags.reserve(4);
    m_MetaFlags.push_back(0);
}

void RemapPPtrTransfer::PushMetaFlag(TransferMetaFlags metaFlags)
{
    // Pushing 4 on top of 1 stores 5; the pop restores 1.
    m_CachedMetaFlags = metaFlags | m_MetaFlags.back();
    m_MetaFlags.push_back(m_CachedMetaFlags);
}

// The bottom entry 0 is never popped.
void RemapPPtrTransfer::PopMetaFlag()
{
    if (m_MetaFlags.size() > 1)
        m_MetaFlags.pop_back();
    m_CachedMetaFlags = m_MetaFlags.back();
}

void RemapPPtrTransfer::TransferReferenceID(int32_t& instanceID)
{
    // Without a functor the reference stays unchanged.
    if (!m_Functor)
        return;
    int32_t result = m_Functor->GenerateInstanceID(instanceID, m_CachedMetaFlags);
    if (m_WriteBack)
        instanceID = result;
}
