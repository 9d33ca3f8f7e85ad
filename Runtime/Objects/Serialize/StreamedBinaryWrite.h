#pragma once
// The writing visitor: appends each field's bytes through its CachedWriter. Bind the cursor first
// (GetCachedWriter().InitWrite), run the transfer, then EndWrite.
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/Serialize/CachedWriter.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Objects/Serialize/SwapEndianBytes.h"

class StreamedBinaryWrite
{
  public:
    // targetPlatform -2 is the running program itself.
    explicit StreamedBinaryWrite(uint32_t flags = kNoTransferFlags, int targetPlatform = -2, int reserved = 0)
        : m_Flags(flags), m_TargetPlatform(targetPlatform), m_Reserved(reserved)
    {
    }

    uint32_t GetFlags() const { return m_Flags; }
    int GetTargetPlatform() const { return m_TargetPlatform; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return true; }
    bool StoresReferences() const { return false; }
    bool ConvertEndianess() const { return (m_Flags & kSwapEndianess) != 0; }

    CachedWriter& GetCachedWriter() { return m_Cache; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template <class T> void TransferBasicData(T& data)
    {
        if (ConvertEndianess())
        {
            T swapped = data;
            SwapEndianBytes(swapped);
            m_Cache.Write(swapped);
        }
        else
            m_Cache.Write(data);
    }
    void TransferBasicData(bool& data)
    {
        uint8_t value = data ? 1 : 0;
        m_Cache.Write(value);
    }

    template <class Traits, class Allocator>
    void TransferSTLStyleArray(std::basic_string<char, Traits, Allocator>& data, TransferMetaFlags)
    {
        int32_t size = static_cast<int32_t>(data.size());
        TransferBasicData(size);
        if (size)
            m_Cache.Write(data.data(), data.size());
    }

    template <class T, class Allocator> void TransferSTLStyleArray(std::vector<T, Allocator>& data, TransferMetaFlags)
    {
        int32_t size = static_cast<int32_t>(data.size());
        TransferBasicData(size);
        if (SerializeTraits<T>::kIsMemcpyable && !ConvertEndianess())
        {
            if (size)
                m_Cache.Write(data.data(), data.size() * sizeof(T));
        }
        else
        {
            for (T& element : data)
                Transfer(element, "data");
        }
    }

    // Two 4-byte words: (file id, path id) with kReadWriteFromSerializedFile, else (instance id, 0).
    void TransferReferenceID(int32_t& instanceID);

    void TransferTypeless(uint32_t* size, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        TransferBasicData(*size);
    }
    void TransferTypelessData(uint32_t size, void* source, TransferMetaFlags = kNoTransferMetaFlags);

    void Align() { m_Cache.Align(); }
    void SetVersion(int) {}
    void AddMetaFlag(TransferMetaFlags) {}

    // TransferUserData: one pointer the owner of the transferred data sets before a transfer (blob owners
    // set their allocator, from which every blob array read is allocated).
    void SetUserData(void* userData) { m_UserData = userData; }
    void* GetUserData() const { return m_UserData; }

  private:
    uint32_t m_Flags;
    void* m_UserData = nullptr;
    CachedWriter m_Cache;
    int m_TargetPlatform;
    int m_Reserved;
};
