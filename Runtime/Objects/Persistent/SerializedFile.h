#pragma once
// One serialized file opened for reading: its header and metadata (object table sorted by path id and
// the list of external files), and the production of single objects from it. No lock: the persistent
// manager calls it with its mutex held. Owns its reader and its resource images.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/Persistent/FileIdentifier.h"
#include "Runtime/Objects/Serialize/ResourceImage.h"

class CacheReaderBase;
class Object;

// byteStart is absolute: the data offset is already added.
struct ObjectInfo
{
    int32_t byteStart = 0;
    int32_t byteSize = 0;
    int32_t typeID = 0;
    int16_t classID = 0;
    int16_t isDestroyed = 0;
};

enum SerializedFileOptions : uint32_t
{
    kSerializedFileOpened = 0x100,
    kSerializedFileSwapEndianess = 0x200,
    kSerializedFileBuiltinResources = 0x1000000,
};

class SerializedFile
{
  public:
    static constexpr int kHeaderSize = 20;
    static constexpr const char* kExpectedEngineVersion = "4.6.3f1";
    static constexpr int kExpectedTargetPlatform = 9;

    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Takes ownership of the images in `group` whatever the result.
    bool InitializeRead(const std::string& path, const ResourceImageGroup& group, size_t blockSize, size_t blockCount,
                        uint32_t options, size_t readOffset = 0);
    // The blocks (102400 bytes each) are the caller's and must outlive the file.
    bool InitializeMemoryBlocks(const std::string& path, uint8_t* const* blocks, size_t totalLength, size_t readOffset,
                                uint32_t options);
    bool ReadHeader();

    // Produces (unless `object` is given) and reads the object of a path id; leaves `object` unchanged
    // when the entry is absent or destroyed, null when the class cannot be produced.
    void ReadObject(int pathID, int instanceID, bool threaded, bool isPersistent, Object*& object);
    // The unread object of a path id, made under the instance id (unregistered when threaded); null when the
    // entry is absent or destroyed or its class cannot be produced. ReadObject then fills it.
    Object* ProduceObject(int pathID, int instanceID, bool threaded) const;

    bool IsAvailable(int pathID) const;
    // -1 when there is no entry.
    int GetClassID(int pathID) const;
    const ObjectInfo* FindObjectInfo(int pathID) const;
    // Entries that are not destroyed and whose class has a factory, in table order.
    void GetAllFileIDs(std::vector<int>& pathIDs) const;
    int GetHighestID() const;
    void DestroyObject(int pathID);
    // The new count, which is the file id of the new external.
    int AddExternalRef(const FileIdentifier& identifier);

    const std::vector<FileIdentifier>& GetExternalRefs() const { return m_Externals; }
    const std::vector<std::pair<int, ObjectInfo>>& GetObjectTable() const { return m_Objects; }
    int GetEndianess() const { return m_Endianess; }
    int GetTargetPlatform() const { return m_TargetPlatform; }
    uint32_t GetOptions() const { return m_Options; }
    bool IsMemoryBacked() const { return m_MemoryBacked; }
    bool IsKeptResident() const { return m_KeptResident; }
    void SetKeptResident(bool resident) { m_KeptResident = resident; }
    std::string GetPathName() const;

  private:
    bool ReadMetadata(uint32_t version, uint64_t dataOffset, const uint8_t* buffer, size_t size, uint64_t dataEnd,
                      bool swap);

    size_t m_ReadOffset = 0;
    std::vector<std::pair<int, ObjectInfo>> m_Objects;
    int m_Endianess = 0;
    bool m_MemoryBacked = false;
    bool m_KeptResident = false;
    uint32_t m_Options = 0;
    int m_TargetPlatform = -2;
    std::vector<FileIdentifier> m_Externals;
    CacheReaderBase* m_Reader = nullptr;
    ResourceImageGroup m_ResourceImages;
};
