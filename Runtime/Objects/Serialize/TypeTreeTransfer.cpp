#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"

TypeTreeTransfer::TypeTreeTransfer(uint32_t flags, TypeTree& root, const void* objectBase, size_t objectSize)
    : m_Flags(flags), m_Root(root), m_ObjectBase(static_cast<const uint8_t*>(objectBase)), m_ObjectSize(objectSize)
{
}

void TypeTreeTransfer::BeginField(const char* name, const char* typeName, const void* address,
                                  TransferMetaFlags metaFlags)
{
    TypeTree* node;
    if (!m_Current)
    {
        node = &m_Root;
        node->m_MetaFlag = metaFlags;
        node->m_Father = nullptr;
    }
    else
    {
        m_Current->m_Children.emplace_back();
        node = &m_Current->m_Children.back();
        node->m_Father = m_Current;
        node->m_MetaFlag = (metaFlags | m_Current->m_MetaFlag) & ~kAnyChildUsesAlignBytesFlag;
    }
    node->m_Name = name;
    node->m_Type = typeName;
    node->m_ByteSize = 0;
    if ((node->m_MetaFlag & kDebugPropertyMask) && (m_Flags & kTransferFlagIgnoreDebugProperties))
        node->m_Index = -1;
    else
        node->m_Index = m_Index++;
    m_Current = node;

    const uint8_t* field = static_cast<const uint8_t*>(address);
    node->m_ByteOffset = -1;
    if (field && m_ObjectBase && field >= m_ObjectBase && static_cast<size_t>(field - m_ObjectBase) < m_ObjectSize)
        node->m_ByteOffset = static_cast<int32_t>(field - m_ObjectBase);
    node->m_DirectPtr = const_cast<void*>(address);
}

void TypeTreeTransfer::EndField()
{
    TypeTree* closed = m_Current;
    TypeTree* father = closed->m_Father;
    m_Current = father;
    if (!father)
        return;
    if (closed->m_ByteSize == -1 || father->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += closed->m_ByteSize;
    if (closed->m_MetaFlag & kAnyChildUsesAlignBytesFlag)
        father->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::BeginArray(const char* name, const char* typeName, const void* sizeAddress,
                                  TransferMetaFlags metaFlags)
{
    BeginField(name, typeName, nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    BeginField("size", "int", sizeAddress, kNoTransferMetaFlags);
    m_Current->m_ByteSize = 4;
    EndField();
}

void TypeTreeTransfer::EndArray()
{
    m_Current->m_ByteSize = -1;
    EndField();
}

void TypeTreeTransfer::SetVersion(int version)
{
    m_Current->m_Version = version;
}

void TypeTreeTransfer::AddMetaFlag(TransferMetaFlags metaFlags)
{
    m_Current->m_MetaFlag |= metaFlags;
}

void TypeTreeTransfer::Align()
{
    if (!m_Current || m_Current->m_Children.empty())
        return;
    m_Current->m_Children.back().m_MetaFlag |= kAlignBytesFlag;
    m_Current->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::TransferReferenceID(int32_t&)
{
    int32_t fileID = 0, pathID = 0;
    Transfer(fileID, "m_FileID", kHideInEditorMask);
    Transfer(pathID, "m_PathID", kHideInEditorMask);
}

void TypeTreeTransfer::TransferTypeless(uint32_t* size, const char* name, TransferMetaFlags metaFlags)
{
    BeginArray(name, "TypelessData", size, metaFlags);
    uint8_t element = 0;
    Transfer(element, "data", metaFlags);
    EndArray();
    Align();
}
