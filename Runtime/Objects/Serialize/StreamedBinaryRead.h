#pragma once
// The reading visitor: fills each field from the bytes under its CachedReader. Bind the cursor
// first (GetCachedReader().InitRead), run the transfer, then end it (EndRead gives the final
// position). Running out of data gives zeros and one corruption report.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "Runtime/Objects/Serialize/CachedReader.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Objects/Serialize/SwapEndianBytes.h"

class StreamedBinaryRead
{
  public:
    explicit StreamedBinaryRead(uint32_t flags = kNoTransferFlags) : m_Flags(flags)
    {
        m_Cache.SetConvertsByteOrder(ConvertEndianess());
    }

    uint32_t GetFlags() const { return m_Flags; }
    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    bool StoresReferences() const { return true; }
    bool ConvertEndianess() const { return (m_Flags & kSwapEndianess) != 0; }

    CachedReader& GetCachedReader() { return m_Cache; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        // A value whose stream bytes are its memory bytes (a vector, a colour, a key) is one checked copy
        // rather than one per field. The cursor moves after the copy, which could have changed it, so
        // the next field's read finds it in a register.
        if constexpr (SerializeTraits<T>::kIsMemcpyable && !SerializeTraits<T>::kIsBasicType)
        {
            const uint8_t* bytes;
            if (m_Cache.PeekAsStored(sizeof(T), bytes))
            {
                std::memcpy(&data, bytes, sizeof(T));
                m_Cache.SkipPeeked(bytes, sizeof(T));
            }
            else
                TransferStructBeyondBlock(data);
        }
        else
            SerializeTraits<T>::Transfer(data, *this);
    }

    // The inline read of a scalar is one test of the cursor, which also fails for data in the other
    // byte order, and one store of the field's own type: a store of a float or an int cannot change the
    // cursor, so the next field's read needs no reload of it. A byte's store could, so for a byte the
    // cursor moves after the store.
    template <class T> void TransferBasicData(T& data)
    {
        const uint8_t* bytes;
        if constexpr (sizeof(T) == 1)
        {
            if (m_Cache.PeekInBlock(1, bytes))
            {
                data = Load<T>(bytes);
                m_Cache.SkipPeeked(bytes, 1);
                return;
            }
        }
        else if (m_Cache.TakeAsStored(sizeof(T), bytes))
        {
            data = Load<T>(bytes);
            return;
        }
        data = ReadBasicBeyondBlock<T>();
    }
    void TransferBasicData(bool& data)
    {
        const uint8_t* bytes;
        if (m_Cache.PeekInBlock(1, bytes))
        {
            data = *bytes != 0;
            m_Cache.SkipPeeked(bytes, 1);
        }
        else
            data = ReadBasicBeyondBlock<uint8_t>() != 0;
    }

    template <class Traits, class Allocator>
    void TransferSTLStyleArray(std::basic_string<char, Traits, Allocator>& data, TransferMetaFlags)
    {
        const uint8_t* lengthBytes;
        if (!m_Cache.PeekAsStored(sizeof(int32_t), lengthBytes))
        {
            ReadLongerString(data, ReadBasicBeyondBlock<int32_t>());
            return;
        }
        const int32_t size = Load<int32_t>(lengthBytes);
        // Characters that lie in the block lie in the object's range: one test instead of the range's.
        // A name read again, or into a string of its length, has its length cut and is copied in place,
        // with no call. The length is cut first, while the test's size is still known to hold; the
        // cursor moves once, past the characters, after the copy (which could have changed it), so the
        // reads that follow find it in a register.
        const uint8_t* characters = lengthBytes + sizeof(int32_t);
        if (size >= 0 && static_cast<size_t>(size) <= data.size() &&
            m_Cache.LiesInBlock(characters, static_cast<size_t>(size)))
        {
            char* out = &data[0];
            data.erase(static_cast<size_t>(size));
            CachedReader::CopyRun(out, characters, static_cast<size_t>(size));
            m_Cache.SkipPeeked(characters, static_cast<size_t>(size));
            return;
        }
        // A short name into an empty string (a new object's): the string is made anew from the
        // characters, which it keeps inside itself, with no call into the library but the copy.
        if (data.empty() && size >= 0 && static_cast<size_t>(size) <= kShortStringLength &&
            m_Cache.LiesInBlock(characters, static_cast<size_t>(size)))
        {
            using String = std::basic_string<char, Traits, Allocator>;
            const Allocator allocator = data.get_allocator();
            data.~String();
            new (&data) String(reinterpret_cast<const char*>(characters), static_cast<size_t>(size), allocator);
            m_Cache.SkipPeeked(characters, static_cast<size_t>(size));
            return;
        }
        m_Cache.SkipPeeked(lengthBytes, sizeof(int32_t));
        ReadLongerString(data, size);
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
    // The longest text the standard library keeps inside a string object, without a heap block.
    static const size_t kShortStringLength = 15;

    // The value at bytes, taken into a value of the field's type: the store that follows is of that
    // type, which cannot change the cursor, where a copy of bytes into the field could.
    template <class T> static T Load(const uint8_t* bytes)
    {
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    // The slow paths of the inline reads, out of line: a value across a block end, past the object's
    // range (zeros), or in the other byte order.
    template <class T> __attribute__((noinline)) T ReadBasicBeyondBlock()
    {
        T value;
        m_Cache.Read(value);
        if (ConvertEndianess())
            SwapEndianBytes(value);
        return value;
    }
    template <class T> __attribute__((noinline)) void TransferStructBeyondBlock(T& data)
    {
        if (ConvertEndianess())
            SerializeTraits<T>::Transfer(data, *this);
        else
            m_Cache.Read(data);
    }

    // The rest of a string read, out of line: a name longer than the string (into a new, empty
    // string) is one assign that sizes and copies together; characters beyond the block are read with
    // the range checked first.
    template <class Traits, class Allocator>
    __attribute__((noinline)) void ReadLongerString(std::basic_string<char, Traits, Allocator>& data, int32_t size)
    {
        const uint8_t* characters;
        if (size >= 0 && m_Cache.TakeInBlock(static_cast<size_t>(size), characters))
        {
            data.assign(reinterpret_cast<const char*>(characters), static_cast<size_t>(size));
            return;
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

    // The 4-byte count before an array's elements, returned as a value so the test that follows need not
    // wait for it to pass through memory.
    int32_t ReadArrayLength()
    {
        const uint8_t* bytes;
        if (m_Cache.TakeAsStored(sizeof(int32_t), bytes))
            return Load<int32_t>(bytes);
        return ReadBasicBeyondBlock<int32_t>();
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
