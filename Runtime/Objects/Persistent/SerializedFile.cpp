/*
 * Opens a serialized file from disk or from memory blocks, checks its header and metadata, and
 * makes and fills single objects on demand. Either initialize call sets the reader, options and
 * offset and then runs ReadHeader, which passes the metadata on to ReadMetadata. The result is
 * m_Objects, a table sorted by path id that later lookups search by bisection. ReadObject takes an
 * entry's byte range from that table and lets the object read its own fields through the reader.
 */
#include "Runtime/Objects/Persistent/SerializedFile.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Serialize/FileCacherRead.h"
#include "Runtime/Objects/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"

namespace
{
// The header words are big-endian whatever order the metadata uses. Building them by shifts gives
// the same value on any host: 00 00 01 02 is 258.
uint32_t BigEndianWord(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

// Reads the metadata fields in the file's byte order; every read is checked against the end.
class MetadataCursor
{
  public:
    // The buffer is only pointed to and must outlive the cursor.
    MetadataCursor(const uint8_t* data, size_t size, bool swap) : m_Data(data), m_Size(size), m_Swap(swap) {}

    bool Read32(uint32_t& value) { return ReadValue(value); }
    bool Read32(int32_t& value) { return ReadValue(value); }
    bool Read16(int16_t& value) { return ReadValue(value); }
    bool Read64(uint64_t& value) { return ReadValue(value); }
    // Fails, with text and position unchanged, when no terminating zero is left in the buffer.
    bool ReadString(std::string& text)
    {
        // Empty metadata may come without a buffer, which memchr must not be given.
        const void* end = Remaining() ? std::memchr(m_Data + m_Position, 0, Remaining()) : nullptr;
        if (!end)
            return false;
        size_t length = static_cast<const uint8_t*>(end) - (m_Data + m_Position);
        text.assign(reinterpret_cast<const char*>(m_Data + m_Position), length);
        // Steps over the zero as well: "abc" moves the position by 4.
        m_Position += length + 1;
        return true;
    }
    // The position never passes m_Size, so this subtraction cannot wrap.
    size_t Remaining() const { return m_Size - m_Position; }

  private:
    // Goes through a byte array because the position may be unaligned for T. On failure neither
    // the value nor the position changes.
    template <class T> bool ReadValue(T& value)
    {
        if (Remaining() < sizeof(T))
            return false;
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, m_Data + m_Position, sizeof(T));
        if (m_Swap)
            std::reverse(bytes, bytes + sizeof(T));
        std::memcpy(&value, bytes, sizeof(T));
        m_Position += sizeof(T);
        return true;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Swap;
};

// With a newline in the string only the part after it counts, and it must be exactly "1"; without
// one the whole string must equal the expected version.
bool EngineVersionMatches(const std::string& version)
{
    size_t newline = version.find('\n');
    if (newline != std::string::npos)
        return version.compare(newline + 1, std::string::npos, "1") == 0;
    return version == SerializedFile::kExpectedEngineVersion;
}

struct PathIDLess
{
    bool operator()(const std::pair<int, ObjectInfo>& entry, int pathID) const { return entry.first < pathID; }
};
} // namespace

SerializedFile::SerializedFile() = default;

SerializedFile::~SerializedFile()
{
    // The reader is owned here and is null when no initialize call was made.
    if (m_Reader)
        NORVO_DELETE(m_Reader, kMemFile);
    UnloadResourceImageGroup(m_ResourceImages);
}

std::string SerializedFile::GetPathName() const
{
    return m_Reader ? m_Reader->GetPathName() : std::string();
}

bool SerializedFile::InitializeRead(const std::string& path, const ResourceImageGroup& group, size_t blockSize,
                                    size_t blockCount, uint32_t options, size_t readOffset)
{
    m_ResourceImages = group;
    m_Reader = NORVO_NEW(FileCacherRead, kMemFile, path, blockSize, blockCount);
    m_Options = options | kSerializedFileOpened;
    // The file may start anywhere inside what the reader covers; the positions in its header and
    // table count from this offset.
    m_ReadOffset = readOffset;
    return ReadHeader();
}

bool SerializedFile::InitializeMemoryBlocks(const std::string& /*path*/, uint8_t* const* blocks, size_t totalLength,
                                            size_t readOffset, uint32_t options)
{
    m_MemoryBacked = true;
    m_Reader = NORVO_NEW(MemoryCacherReadBlocks, kMemFile, blocks, totalLength, 102400);
    m_Options = options | kSerializedFileOpened;
    m_ReadOffset = readOffset;
    return ReadHeader();
}

bool SerializedFile::ReadHeader()
{
    if (!m_Reader)
        return false;
    const uint64_t length = m_Reader->GetFileLength();
    // The length is tested first, because the subtraction would wrap for a reader shorter than a
    // header.
    if (length < kHeaderSize || m_ReadOffset > length - kHeaderSize)
        return false;

    uint8_t header[kHeaderSize];
    m_Reader->DirectRead(header, m_ReadOffset, kHeaderSize);
    const uint32_t metadataSize = BigEndianWord(header);
    const uint64_t fileSize = BigEndianWord(header + 4);
    const uint32_t version = BigEndianWord(header + 8);
    uint64_t dataOffset = BigEndianWord(header + 12);
    if (metadataSize == 0xFFFFFFFFu || version == 1 || version > 9)
        return false;

    uint64_t metadataStart, metadataLength, dataEnd;
    // Version 9 keeps the metadata right behind the header and names the data offset there. The
    // other accepted versions keep it at the end of the file, led by the byte-order byte.
    if (version == 9)
    {
        if (m_ReadOffset + fileSize > length || dataOffset > fileSize)
            return false;
        // The metadata must lie inside the file as well, or it would be read from beyond it.
        if (kHeaderSize + uint64_t(metadataSize) > fileSize)
            return false;
        metadataStart = kHeaderSize;
        metadataLength = metadataSize;
        m_Endianess = header[16];
        dataEnd = fileSize;
    }
    else
    {
        // A metadata size of 0 has to be refused, since one byte is taken off for the byte order.
        // With a file size of 1000 and a metadata size of 200, that byte is at 800, the metadata
        // fills 801 to 999 and object data must end by 800.
        if (metadataSize == 0 || m_ReadOffset + fileSize > length || metadataSize > fileSize)
            return false;
        uint8_t endianess = 0;
        m_Reader->DirectRead(&endianess, m_ReadOffset + fileSize - metadataSize, 1);
        m_Endianess = endianess;
        metadataStart = fileSize - metadataSize + 1;
        metadataLength = metadataSize - 1;
        dataOffset = 0;
        dataEnd = fileSize - metadataSize;
    }
    if (m_Endianess > 1)
        return false;

    std::vector<uint8_t> metadata(static_cast<size_t>(metadataLength));
    // An empty vector may have no buffer to read into.
    if (metadataLength)
        m_Reader->DirectRead(metadata.data(), m_ReadOffset + metadataStart, metadata.size());
    if (!ReadMetadata(version, dataOffset, metadata.data(), metadata.size(), dataEnd, m_Endianess == 1))
    {
        NORVO_ERROR(Format("Failed to read file '%s' because it is corrupted.", GetPathName().c_str()).c_str());
        // Drops what was parsed before the failure, so that lookups do not find entries of a
        // half-read table.
        m_Objects.clear();
        m_Externals.clear();
        return false;
    }
    if (m_Endianess == 1)
    {
        // Object data is read only in little-endian order; a big-endian file would give objects whose
        // fields were never read.
        NORVO_ERROR(
            Format("The file '%s' holds big-endian object data, which this player cannot read.", GetPathName().c_str())
                .c_str());
        m_Objects.clear();
        m_Externals.clear();
        return false;
    }
    return true;
}

// The fields carry no tags, so each must be consumed in stored order, including those whose value
// is not used. The version decides which of them are present.
bool SerializedFile::ReadMetadata(uint32_t version, uint64_t dataOffset, const uint8_t* buffer, size_t size,
                                  uint64_t dataEnd, bool swap)
{
    MetadataCursor cursor(buffer, size, swap);
    std::string engineVersion;
    if (version >= 7 && !cursor.ReadString(engineVersion))
        return false;
    if (version >= 8)
    {
        int32_t target;
        if (!cursor.Read32(target))
            return false;
        m_TargetPlatform = target;
        if (target != kExpectedTargetPlatform)
        {
            NORVO_ERROR(Format("The file can not be loaded because it was created for another build target that is "
                               "not compatible with this platform.\nPlease make sure to build asset bundles using the "
                               "build target platform that it is used by.\nFile's Build target is: %d\n",
                               target)
                            .c_str());
            return false;
        }
    }

    uint32_t typeCount;
    if (!cursor.Read32(typeCount))
        return false;
    if (typeCount != 0)
    {
        // The type entries cannot be skipped without parsing them, so what follows would be misread.
        NORVO_ERROR("Serialized file contains typetrees but the target can't use them. The file is refused.");
        return false;
    }

    uint32_t longPathIDs = 0;
    if (version >= 7 && !cursor.Read32(longPathIDs))
        return false;
    int32_t objectCount;
    if (!cursor.Read32(objectCount) || objectCount < 0)
        return false;
    // An entry is the path id plus 16 bytes (three 32-bit and two 16-bit fields), so 20 or 24 in
    // all. Checking the whole table here bounds the reserve and is why the reads in the loop need
    // no checks: 10 short entries need 200 bytes.
    const size_t entrySize = (longPathIDs ? 8 : 4) + 16;
    if (static_cast<uint64_t>(objectCount) * entrySize > cursor.Remaining())
        return false;
    m_Objects.clear();
    m_Objects.reserve(static_cast<size_t>(objectCount));
    for (int32_t i = 0; i < objectCount; ++i)
    {
        int32_t pathID;
        // Path ids are ints in memory, so a wide one keeps its low 32 bits. Two that become equal
        // this way fail the sort check below.
        if (longPathIDs)
        {
            uint64_t wide = 0;
            cursor.Read64(wide);
            pathID = static_cast<int32_t>(static_cast<uint32_t>(wide));
        }
        else
            cursor.Read32(pathID);
        ObjectInfo info;
        cursor.Read32(info.byteStart);
        cursor.Read32(info.byteSize);
        cursor.Read32(info.typeID);
        cursor.Read16(info.classID);
        cursor.Read16(info.isDestroyed);

        // Turns the offset within the data area into one from the start of the file: 64 with a
        // data offset of 4096 becomes 4160. The sum is 64-bit to avoid overflow, and must fit an
        // int32 again because it is stored back into byteStart.
        const int64_t start = int64_t(info.byteStart) + int64_t(dataOffset);
        if (info.byteStart < 0 || info.byteSize < 0 || start + info.byteSize > int64_t(dataEnd) || start > INT32_MAX)
            return false;
        info.byteStart = static_cast<int32_t>(start);
        if (info.classID == 1012)
            info.classID = 1011;
        if (info.typeID == 1012)
            info.typeID = 1011;
        // Lookups are binary searches: an unsorted table would hide objects or find the wrong one.
        if (!m_Objects.empty() && pathID <= m_Objects.back().first)
        {
            NORVO_ERROR(Format("The object table is not sorted by path id (path id %d after %d).", pathID,
                               m_Objects.back().first)
                            .c_str());
            return false;
        }
        m_Objects.emplace_back(pathID, info);
    }

    // Files without objects and builtin resources are exempt, so this can only be decided after
    // the table is read.
    if (!m_Objects.empty() && !(m_Options & kSerializedFileBuiltinResources) && !EngineVersionMatches(engineVersion))
    {
        NORVO_ERROR(Format("Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
                           GetPathName().c_str(), kExpectedEngineVersion, engineVersion.c_str())
                        .c_str());
        return false;
    }

    int32_t externalCount;
    // Every external ends in a string of at least one byte, its zero. A count above the bytes left
    // is therefore impossible and is refused before it sizes the vector.
    if (!cursor.Read32(externalCount) || externalCount < 0 || uint64_t(externalCount) > cursor.Remaining())
        return false;
    m_Externals.clear();
    m_Externals.resize(static_cast<size_t>(externalCount));
    for (FileIdentifier& external : m_Externals)
    {
        // Not kept, but it must be read to bring the cursor to the next field.
        std::string discarded;
        if (version >= 6 && !cursor.ReadString(discarded))
            return false;
        if (version >= 5)
        {
            for (uint32_t& word : external.guid)
                if (!cursor.Read32(word))
                    return false;
            int32_t type;
            if (!cursor.Read32(type))
                return false;
            external.type = type;
        }
        if (!cursor.ReadString(external.pathName))
            return false;
    }
    if (version >= 5)
    {
        std::string discarded;
        if (!cursor.ReadString(discarded))
            return false;
    }
    return true;
}

// Returns destroyed entries too, so callers that need a live object test isDestroyed. The pointer
// goes into m_Objects and is good only until that vector changes, as when DestroyObject inserts.
const ObjectInfo* SerializedFile::FindObjectInfo(int pathID) const
{
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID, PathIDLess());
    if (found == m_Objects.end() || found->first != pathID)
        return nullptr;
    return &found->second;
}

// Only creates the object and reads no fields, which lets the loading thread publish the pointer
// in its queue before ReadObject fills it. Null for a missing or destroyed entry, or a class that
// cannot be produced.
Object* SerializedFile::ProduceObject(int pathID, int instanceID, bool threaded) const
{
    const ObjectInfo* info = FindObjectInfo(pathID);
    if (!info || info->isDestroyed)
        return nullptr;
    Object* object = Object::Produce(info->classID, instanceID, kMemBaseObject,
                                     threaded ? kCreateObjectFromNonMainThread : kCreateObjectDefault);
    if (!object)
        NORVO_ERROR(Format("Could not produce class with ID %d", info->classID).c_str());
    return object;
}

// Fills the object passed in, or makes one first when it is null. For a missing or destroyed entry
// the argument is left as it was.
void SerializedFile::ReadObject(int pathID, int instanceID, bool threaded, bool isPersistent, Object*& object)
{
    const ObjectInfo* info = FindObjectInfo(pathID);
    if (!info || info->isDestroyed)
        return;
    if (!object)
    {
        object = ProduceObject(pathID, instanceID, threaded);
        if (!object)
            return;
    }
    object->SetIsPersistent(isPersistent);

    if (m_Endianess == 0)
    {
        uint32_t flags = m_Options | kReadWriteFromSerializedFile;
        if (threaded)
            flags |= kThreadedSerialization;
        StreamedBinaryRead transfer(flags);
        CachedReader& cache = transfer.GetCachedReader();
        // byteStart already includes the data offset, so only the file's place in the reader is
        // added: 1000 + 4160 = 5160.
        const size_t start = m_ReadOffset + static_cast<size_t>(info->byteStart);
        // The file's own alignment counts from its first byte, wherever it lies in the reader.
        cache.InitRead(*m_Reader, start, static_cast<size_t>(info->byteSize), m_ReadOffset);
        cache.SetResourceImageGroup(m_ResourceImages);
        object->VirtualRedirectTransfer(transfer);
        // EndRead gives the position reached, so the difference is what the object consumed. Any
        // mismatch, such as 36 bytes read of 40, is reported, but the object is kept as read.
        const size_t read = cache.EndRead() - start;
        if (read != static_cast<size_t>(info->byteSize))
        {
            if (info->classID == ClassID::kMonoBehaviour)
                NORVO_ERROR(Format("A script behaviour has a different serialization layout when loading. (Read %d "
                                   "bytes but expected %d bytes)\nDid you #ifdef NORVO_EDITOR a section of your "
                                   "serialized properties in any of your scripts?",
                                   static_cast<int>(read), info->byteSize)
                                .c_str());
            else
                NORVO_ERROR(Format("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected "
                                   "%d bytes)",
                                   Object::GetClassNameForID(info->classID).c_str(), static_cast<int>(read),
                                   info->byteSize)
                                .c_str());
        }
    }
    // Set after the transfer, so it holds whatever the object's own data contained.
    if (m_Options & kSerializedFileBuiltinResources)
        object->SetHideFlags(15);
}

bool SerializedFile::IsAvailable(int pathID) const
{
    const ObjectInfo* info = FindObjectInfo(pathID);
    return info && !info->isDestroyed;
}

// Answers for destroyed entries as well; -1 means the path id is not in the table.
int SerializedFile::GetClassID(int pathID) const
{
    const ObjectInfo* info = FindObjectInfo(pathID);
    return info ? info->classID : -1;
}

// Appends in ascending order without clearing the vector first. Classes without a factory are left
// out along with destroyed entries.
void SerializedFile::GetAllFileIDs(std::vector<int>& pathIDs) const
{
    for (const auto& entry : m_Objects)
    {
        if (entry.second.isDestroyed)
            continue;
        const ClassInfo* classInfo = Object::GetClassInfo(entry.second.classID);
        if (classInfo && classInfo->factory)
            pathIDs.push_back(entry.first);
    }
}

int SerializedFile::GetHighestID() const
{
    // The table is sorted, so the last entry has the highest path id, destroyed or not.
    return m_Objects.empty() ? 0 : m_Objects.back().first;
}

// Marks the entry in memory only. An unknown path id gets an entry that is already destroyed,
// inserted at its sorted place so that the binary searches keep working.
void SerializedFile::DestroyObject(int pathID)
{
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID, PathIDLess());
    if (found == m_Objects.end() || found->first != pathID)
        found = m_Objects.insert(found, std::make_pair(pathID, ObjectInfo()));
    found->second.isDestroyed = 1;
}

// The result is the new entry's position counted from 1: with two externals present, the next one
// gives 3. Duplicates are not looked for, so adding the same identifier twice makes two entries.
int SerializedFile::AddExternalRef(const FileIdentifier& identifier)
{
    m_Externals.push_back(identifier);
    return static_cast<int>(m_Externals.size());
}
