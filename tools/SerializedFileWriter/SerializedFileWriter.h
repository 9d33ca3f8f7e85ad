#pragma once
// Writes serialized files that the player's reader accepts: objects through the engine's own write
// transfer, the object table sorted by path id, and the list of external files. For tests and the
// sample data; the player itself never writes serialized files.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Object;
class StreamedBinaryWrite;

struct SerializedFileWriterSettings
{
    int version = 9; // 9, or an older one (0, 2 to 8)
    std::string engineVersion = "4.6.3f1";
    int targetPlatform = 9;
    bool longPathIDs = false; // 8-byte path ids in the object table (version 7 and up)
};

class SerializedFileWriter
{
  public:
    explicit SerializedFileWriter(const SerializedFileWriterSettings& settings = SerializedFileWriterSettings());

    // The file id of the new external (1 for the first).
    int AddExternal(const std::string& pathName);
    // References to the object's instance id are written as (0, pathID). The object is serialized when
    // the file is written and must live until then.
    void AddObject(int pathID, Object& object);
    // As above, with fields written by `tail` through the same transfer after the object's own (a script
    // component's script fields, written without a scripting runtime).
    void AddObject(int pathID, Object& object, std::function<void(StreamedBinaryWrite&)> tail);
    // Raw object data, written as given.
    void AddObjectData(int pathID, int classID, const std::vector<uint8_t>& data);
    // References to the instance id are written as (fileID, pathID).
    void MapReference(int instanceID, int fileID, int pathID);

    // False when two objects share a path id (the first such id is then in SharedPathID).
    bool Write(std::vector<uint8_t>& bytes);
    bool WriteToFile(const std::string& path);
    // The path id the last failed write found on two objects; 0 after a write that got past that check.
    int SharedPathID() const { return m_SharedPathID; }

  private:
    struct Entry
    {
        int classID = 0;
        Object* object = nullptr;
        std::function<void(StreamedBinaryWrite&)> tail;
        std::vector<uint8_t> data;
    };

    void SerializeObjects();

    SerializedFileWriterSettings m_Settings;
    std::vector<std::string> m_Externals;
    std::multimap<int, Entry> m_Objects;
    std::map<int, std::pair<int, int>> m_References;
    int m_SharedPathID = 0;
};
