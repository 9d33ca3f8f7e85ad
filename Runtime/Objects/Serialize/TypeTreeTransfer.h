#pragma once
// The visitor that builds a type tree: every field a transfer routine visits becomes a node with its
// name, serialized type name, meta flags and byte size (sizes add up through the tree; -1 below any
// array makes every enclosing node -1).
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Objects/Serialize/TypeTree.h"

class TypeTreeTransfer
{
  public:
    // objectBase/objectSize: the object visited, to record each field's offset inside it.
    TypeTreeTransfer(uint32_t flags, TypeTree& root, const void* objectBase, size_t objectSize);

    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    // References read from this transfer replace the field's value.
    bool StoresReferences() const { return false; }

    template <class T> void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        BeginField(name, SerializeTraits<T>::GetTypeString(), &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndField();
    }

    template <class T> void TransferBasicData(T&) { m_Current->m_ByteSize = static_cast<int32_t>(sizeof(T)); }

    // Strings and vectors: the "Array" node holding "size" and one "data" element.
    template <class Container> void TransferSTLStyleArray(Container&, TransferMetaFlags metaFlags)
    {
        int32_t size = 0;
        BeginArray("Array", "Array", &size, metaFlags);
        typename Container::value_type element{};
        Transfer(element, "data");
        EndArray();
    }

    // The two 4-byte words of a reference: "m_FileID" and "m_PathID".
    void TransferReferenceID(int32_t& instanceID);

    // A raw byte block: "TypelessData" holding "size" and "data"/"UInt8", then aligned.
    void TransferTypeless(uint32_t* size, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags);
    void TransferTypelessData(uint32_t, void*, TransferMetaFlags = kNoTransferMetaFlags) {}

    void BeginField(const char* name, const char* typeName, const void* address, TransferMetaFlags metaFlags);
    void EndField();
    void BeginArray(const char* name, const char* typeName, const void* sizeAddress, TransferMetaFlags metaFlags);
    void EndArray();
    void SetVersion(int version);
    void AddMetaFlag(TransferMetaFlags metaFlags);
    void Align();

    TypeTree* GetCurrent() const { return m_Current; }

    // TransferUserData: one pointer the owner of the transferred data sets before a transfer (blob owners
    // set their allocator, from which every blob array read is allocated).
    void SetUserData(void* userData) { m_UserData = userData; }
    void* GetUserData() const { return m_UserData; }

  private:
    uint32_t m_Flags;
    void* m_UserData = nullptr;
    TypeTree& m_Root;
    TypeTree* m_Current = nullptr;
    const uint8_t* m_ObjectBase;
    size_t m_ObjectSize;
    int32_t m_Index = 0;
};
