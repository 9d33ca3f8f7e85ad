#pragma once
// The reading visitor: fills each field from the bytes under its CachedReader. Bind the cursor
// first (GetCachedReader().InitRead), run the transfer, then end it (EndRead gives the final
// position). Running out of data gives zeros and one corruption report.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Objects/Serialize/CachedReader.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Objects/Serialize/SwapEndianBytes.h"

class StreamedBinaryRead
{
  public:
    explicit StreamedBinaryRead(uint32_t flags = kNoTransferFlags) : m_Flags(flags) {}

    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    bool StoresReferences() const { return true; }
    bool ConvertEndianess() const { return (m_Flags & kSwapEndianess) != 0; }

    CachedReader& GetCachedReader() { return m_Cache; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        // A value whose stream bytes are its memory bytes (a vector, a colour, a key) is one checked copy
        // rather than one per field.
        if constexpr (SerializeTraits<T>::kIsMemcpyable && !SerializeTraits<T>::kIsBasicType)
        {
            if (!ConvertEndianess())
            {
                m_Cache.Read(data);
                return;
            }
        }
        SerializeTraits<T>::Transfer(data, *this);
    }

    template <class T> void TransferBasicData(T& data)
    {
        m_Cache.Read(data);
        if (ConvertEndianess())
            SwapEndianBytes(data);
    }
    void TransferBasicData(bool& data)
    {
        uint8_t value;
        m_Cache.Read(value);
        data = value != 0;
    }

    template <class Traits, class Allocator>
    void TransferSTLStyleArray(std::basic_string<char, Traits, Allocator>& data, TransferMetaFlags)
    {
        const int32_t size = ReadArrayLength();
        // Characters that lie in the block lie in the object's range: one test instead of the range's.
        if (size >= 0)
        {
            const uint8_t* characters;
            if (m_Cache.TakeInBlock(static_cast<size_t>(size), characters))
            {
                AssignCharacters(data, characters, static_cast<size_t>(size));
                return;
            }
        }
        if (!CheckArrayLength(size, 1))
        {
            data.clear();
            return;
        }
        data.resize(static_cast<size_t>(size));
        if (size)
            m_Cache.Read(&data[0], static_cast<size_t>(size));
    }

    template <class T, class Allocator> void TransferSTLStyleArray(std::vector<T, Allocator>& data, TransferMetaFlags)
    {
        const int32_t size = ReadArrayLength();
        if (!CheckArrayLength(size, SerializeTraits<T>::kMinimumStreamBytes))
        {
            data.clear();
            return;
        }
        data.resize(static_cast<size_t>(size));
        if (SerializeTraits<T>::kIsMemcpyable && !ConvertEndianess())
        {
            if (size)
                m_Cache.Read(data.data(), static_cast<size_t>(size) * sizeof(T));
        }
        else
        {
            for (T& element : data)
                Transfer(element, "data");
        }
    }

    // Two 4-byte words: (file id, path id) with kReadWriteFromSerializedFile, else (instance id, 0).
    void TransferReferenceID(int32_t& instanceID);

    void ReadDirect(void* destination, size_t size) { m_Cache.Read(destination, size); }
    void TransferTypeless(uint32_t* size, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        TransferBasicData(*size);
    }
    // Null destination skips the bytes; size 0 leaves the cursor where it is.
    void TransferTypelessData(uint32_t size, void* destination, TransferMetaFlags = kNoTransferMetaFlags);

    void Align() { m_Cache.Align(); }
    void SetVersion(int) {}
    void AddMetaFlag(TransferMetaFlags) {}

    // TransferUserData: one pointer the owner of the transferred data sets before a transfer (blob owners
    // set their allocator, from which every blob array read is allocated).
    void SetUserData(void* userData) { m_UserData = userData; }
    void* GetUserData() const { return m_UserData; }

  private:
    // Characters no longer than the string's own are copied in place and the length cut with no call
    // (a name read again, or into a string of its length); a longer name (into a new, empty string) is
    // one assign that sizes and copies together.
    template <class Traits, class Allocator>
    static void AssignCharacters(std::basic_string<char, Traits, Allocator>& data, const uint8_t* characters,
                                 size_t size)
    {
        if (size <= data.size())
        {
            data.erase(size);
            if (size)
                CachedReader::CopyRun(&data[0], characters, size);
            return;
        }
        data.assign(reinterpret_cast<const char*>(characters), size);
    }

    // The 4-byte count before an array's elements. Taken into a value of its own on the inline path, so
    // the test that follows need not wait for it to pass through memory.
    int32_t ReadArrayLength()
    {
        int32_t length;
        if (const uint8_t* bytes = m_Cache.TakeInBlock(sizeof(length)))
            std::memcpy(&length, bytes, sizeof(length));
        else
        {
            int32_t slow;
            m_Cache.Read(slow);
            length = slow;
        }
        if (ConvertEndianess())
            SwapEndianBytes(length);
        return length;
    }
    // A length read from data must fit in what is left of the object's range; one that does not is
    // reported as corrupt data (once) and read as 0, never allocated.
    bool CheckArrayLength(int32_t length, size_t minimumElementBytes)
    {
        return length == 0 ||
               (length > 0 && static_cast<uint64_t>(length) * minimumElementBytes <= m_Cache.GetBytesLeftInRange()) ||
               ReportArrayLength(length, minimumElementBytes);
    }
    bool ReportArrayLength(int32_t length, size_t minimumElementBytes);

    uint32_t m_Flags;
    void* m_UserData = nullptr;
    CachedReader m_Cache;
};

#include "Runtime/Objects/Serialize/PlainTransferRead.h"
