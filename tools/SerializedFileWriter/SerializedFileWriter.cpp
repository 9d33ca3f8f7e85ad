/*
 * Collects objects and ready-made object data under path IDs and builds one serialized file image
 * from them. Write first turns the live objects into bytes, with references translated through the
 * map that AddObject and MapReference fill, then writes the metadata table and joins it to the
 * data. Since nothing is serialized before Write, objects may refer to ones added later, but every
 * mapping must be in place by then. Version 9 puts the metadata before the data, the other
 * versions behind it.
 */
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

#include <cstdio>
#include <cstring>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Serialize/MemoryCacheWriter.h"
#include "Runtime/Objects/Serialize/StreamedBinaryWrite.h"

namespace
{
// The conversion hook is a plain function without a writer argument, so it finds the current map
// here. It is set only while SerializeObjects runs, which means one writer at a time.
const std::map<int, std::pair<int, int>>* s_ActiveReferences = nullptr;

void WriterInstanceIDToFileAndPathID(int instanceID, int* fileID, int* pathID)
{
    *fileID = 0;
    *pathID = 0;
    // An instance ID that was never mapped is written as file 0, path 0, just like a null
    // reference.
    auto found = s_ActiveReferences->find(instanceID);
    if (found != s_ActiveReferences->end())
    {
        *fileID = found->second.first;
        *pathID = found->second.second;
    }
}

// Copies the host's byte order, unlike PutBigEndian32, which the header fields use.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}
void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    uint8_t bytes[2];
    std::memcpy(bytes, &value, 2);
    out.insert(out.end(), bytes, bytes + 2);
}
void PutString(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}
// The shifts make the result independent of the host: 0x120 is stored as 00 00 01 20.
void PutBigEndian32(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value >> 24);
    at[1] = uint8_t(value >> 16);
    at[2] = uint8_t(value >> 8);
    at[3] = uint8_t(value);
}
size_t AlignUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}
} // namespace

SerializedFileWriter::SerializedFileWriter(const SerializedFileWriterSettings& settings) : m_Settings(settings) {}

int SerializedFileWriter::AddExternal(const std::string& pathName)
{
    m_Externals.push_back(pathName);
    // Numbers start at 1, because file 0 stands for the file being written (see AddObject). Adding
    // the same name twice gives two numbers.
    return static_cast<int>(m_Externals.size());
}

void SerializedFileWriter::AddObject(int pathID, Object& object)
{
    Entry entry;
    entry.classID = object.GetClassID();
    // Only the pointer is kept, so the object must live until Write has run.
    entry.object = &object;
    m_Objects.emplace(pathID, entry);
    MapReference(object.GetInstanceID(), 0, pathID);
}

void SerializedFileWriter::AddObject(int pathID, Object& object, std::function<void(StreamedBinaryWrite&)> tail)
{
    AddObject(pathID, object);
    // Several entries can share a path ID until Write refuses them, so the right one is picked by
    // its object.
    for (auto found = m_Objects.lower_bound(pathID); found != m_Objects.upper_bound(pathID); ++found)
        if (found->second.object == &object)
            found->second.tail = std::move(tail);
}

// No instance ID is known here, so references to this object need their own MapReference call.
// SerializeObjects passes over the entry and its data goes into the file as given.
void SerializedFileWriter::AddObjectData(int pathID, int classID, const std::vector<uint8_t>& data)
{
    Entry entry;
    entry.classID = classID;
    entry.data = data;
    m_Objects.emplace(pathID, entry);
}

void SerializedFileWriter::MapReference(int instanceID, int fileID, int pathID)
{
    // Instance ID 0 means no reference and must stay unmapped. Mapping an ID again replaces its
    // earlier target.
    if (instanceID != 0)
        m_References[instanceID] = std::make_pair(fileID, pathID);
}

void SerializedFileWriter::SerializeObjects()
{
    // References go through the object model's conversion hook: this writer answers it while it writes.
    const PersistentManagerHooks previous = GetPersistentManagerHooks();
    // A copy of the current hooks with one replaced, so the others keep working during the
    // transfer. The previous set is put back after the loop.
    PersistentManagerHooks hooks = previous;
    hooks.instanceIDToFileAndPathID = WriterInstanceIDToFileAndPathID;
    s_ActiveReferences = &m_References;
    SetPersistentManagerHooks(hooks);
    for (auto& item : m_Objects)
    {
        Entry& entry = item.second;
        if (!entry.object)
            continue;
        StreamedBinaryWrite transfer(kReadWriteFromSerializedFile);
        MemoryCacheWriter writer(entry.data);
        transfer.GetCachedWriter().InitWrite(writer);
        entry.object->VirtualRedirectTransfer(transfer);
        // The tail writes through the same transfer before EndWrite, so its bytes follow the
        // object's fields and count towards the object's size.
        if (entry.tail)
            entry.tail(transfer);
        transfer.GetCachedWriter().EndWrite();
    }
    SetPersistentManagerHooks(previous);
    s_ActiveReferences = nullptr;
}

bool SerializedFileWriter::Write(std::vector<uint8_t>& bytes)
{
    m_SharedPathID = 0;
    // Checked before anything is serialized: on a shared path ID the caller's bytes stay untouched
    // and m_SharedPathID holds the first such ID.
    for (auto i = m_Objects.begin(); i != m_Objects.end(); ++i)
        if (m_Objects.count(i->first) > 1)
            return (m_SharedPathID = i->first), false;
    SerializeObjects();

    const int version = m_Settings.version;
    // Object data: each object starts on a multiple of 4 from the start of the file.
    std::vector<uint8_t> data;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    for (const auto& item : m_Objects)
    {
        data.resize(AlignUp(data.size(), 4), 0);
        // Recorded after the padding, with the size left unpadded: if the first object has 10
        // bytes, its range is 0 and 10, and the next object starts at 12.
        ranges.emplace_back(static_cast<uint32_t>(data.size()), static_cast<uint32_t>(item.second.data.size()));
        data.insert(data.end(), item.second.data.begin(), item.second.data.end());
    }

    // Older versions count object positions from the file start, behind the header.
    const uint32_t dataBase = version == 9 ? 0 : 32;
    std::vector<uint8_t> metadata;
    if (version >= 7)
        PutString(metadata, m_Settings.engineVersion);
    if (version >= 8)
        Put32(metadata, static_cast<uint32_t>(m_Settings.targetPlatform));
    Put32(metadata, 0); // no type trees
    const bool longIDs = version >= 7 && m_Settings.longPathIDs;
    if (version >= 7)
        Put32(metadata, longIDs ? 1 : 0);
    Put32(metadata, static_cast<uint32_t>(m_Objects.size()));
    size_t index = 0;
    for (const auto& item : m_Objects)
    {
        if (longIDs)
        {
            // The 32-bit ID is widened with its sign, low word first: -2 becomes FFFFFFFE
            // FFFFFFFF.
            Put32(metadata, static_cast<uint32_t>(item.first));
            Put32(metadata, item.first < 0 ? 0xFFFFFFFFu : 0u);
        }
        else
            Put32(metadata, static_cast<uint32_t>(item.first));
        // ranges was filled by a loop over m_Objects in the same order, so index pairs each object
        // with its own range.
        Put32(metadata, ranges[index].first + dataBase);
        Put32(metadata, ranges[index].second);
        Put32(metadata, static_cast<uint32_t>(item.second.classID));
        Put16(metadata, static_cast<uint16_t>(item.second.classID));
        Put16(metadata, 0);
        ++index;
    }
    // Written in the order of AddExternal, because a reference's file number is the position in
    // this list, counted from 1.
    Put32(metadata, static_cast<uint32_t>(m_Externals.size()));
    for (const std::string& external : m_Externals)
    {
        if (version >= 6)
            PutString(metadata, "");
        if (version >= 5)
        {
            for (int k = 0; k < 5; ++k)
                Put32(metadata, 0); // GUID and type
        }
        PutString(metadata, external);
    }
    if (version >= 5)
        PutString(metadata, "");

    bytes.clear();
    if (version == 9)
    {
        // The header takes 20 bytes: four words, one byte and three zero bytes. With 100 bytes of
        // metadata the data starts at 128, the next multiple of 16 after 120.
        const size_t dataOffset = AlignUp(20 + metadata.size(), 16);
        bytes.resize(dataOffset, 0);
        std::memcpy(bytes.data() + 20, metadata.data(), metadata.size());
        bytes.insert(bytes.end(), data.begin(), data.end());
        PutBigEndian32(&bytes[0], static_cast<uint32_t>(metadata.size()));
        // The total size is right only now that the data has been appended.
        PutBigEndian32(&bytes[4], static_cast<uint32_t>(bytes.size()));
        PutBigEndian32(&bytes[8], 9);
        PutBigEndian32(&bytes[12], static_cast<uint32_t>(dataOffset));
        bytes[16] = 0;
    }
    else
    {
        // The object positions in the metadata already include dataBase, so the data must start
        // exactly there. The header fields fill the first 12 bytes and the rest stays zero.
        bytes.resize(dataBase, 0);
        bytes.insert(bytes.end(), data.begin(), data.end());
        bytes.push_back(0); // little-endian
        bytes.insert(bytes.end(), metadata.begin(), metadata.end());
        // The size includes the byte-order byte in front of the metadata. No offset is stored for
        // this block: it is the last in the file, so total size minus this size gives its start.
        PutBigEndian32(&bytes[0], static_cast<uint32_t>(metadata.size() + 1));
        PutBigEndian32(&bytes[4], static_cast<uint32_t>(bytes.size()));
        PutBigEndian32(&bytes[8], static_cast<uint32_t>(version));
    }
    return true;
}

bool SerializedFileWriter::WriteToFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // Built in memory before the file is opened, so a refused Write leaves an existing file as it
    // was.
    if (!Write(bytes))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so the file is closed even after a short write. Its result counts too,
    // as buffered bytes may fail to reach the disk only then. On false, a partial file can remain
    // at path.
    return std::fclose(file) == 0 && written;
}
