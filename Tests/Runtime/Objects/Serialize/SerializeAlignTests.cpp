#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Streams/ArchiveBlocks.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Objects/Serialize/CachedReader.h"
#include "Runtime/Objects/Serialize/MemoryCacheReader.h"
#include "Tests/Runtime/Objects/Serialize/SerializeObjectTestClasses.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTempFiles.h"
#include "Tests/Support/LogCapture.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// References read back as fileID * 1000 + pathID, so a misread reference shows in the instance id.
int ReadBackInstanceID(int fileID, int pathID)
{
    return fileID * 1000 + pathID;
}

struct HolderValues
{
    std::string name;
    int32_t value;
    std::vector<int> list;
    std::string text;
};

class SerializeAlignFile : public SerializeObjectTest
{
  protected:
    // Names and texts of odd lengths put padding after every string, so each later field depends on
    // where the align lands.
    std::vector<uint8_t> WriteFixture(int version)
    {
        SerializedFileWriterSettings settings;
        settings.version = version;
        SerializedFileWriter writer(settings);
        writer.AddExternal("sharedassets0.assets");
        SerializeTestHolder* first = Make<SerializeTestHolder>();
        SerializeTestHolder* second = Make<SerializeTestHolder>();
        SerializeTestOther* other = Make<SerializeTestOther>();
        first->SetName("f");
        first->m_Value = 0x11223344;
        first->m_Text = "odd";
        first->m_Strong = PPtr<Object>(other);
        first->m_List = {PPtr<Object>(second), PPtr<Object>::FromInstanceID(4242)};
        second->SetName("second!");
        second->m_Value = -7;
        second->m_Text = "a longer text, 30 bytes long.";
        other->SetName("ot");
        other->m_Speed = 2.5f;
        writer.MapReference(4242, 1, 77);
        writer.AddObject(1, *first);
        writer.AddObject(2, *second);
        writer.AddObject(3, *other);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(writer.Write(bytes));
        return bytes;
    }

    void CheckObjects(SerializedFile& file, const std::string& where)
    {
        PersistentManagerHooks hooks;
        hooks.fileAndPathIDToInstanceID = ReadBackInstanceID;
        SetPersistentManagerHooks(hooks);
        const HolderValues expected[] = {
            {"f", 0x11223344, {2, 1077}, "odd"},
            {"second!", -7, {}, "a longer text, 30 bytes long."},
        };
        for (int pathID = 1; pathID <= 2; ++pathID)
        {
            SCOPED_TRACE(where + ", path id " + std::to_string(pathID));
            SerializeTestHolder* holder = Make<SerializeTestHolder>();
            Object* object = holder;
            file.ReadObject(pathID, holder->GetInstanceID(), false, true, object);
            const HolderValues& want = expected[pathID - 1];
            EXPECT_EQ(want.name, holder->GetName());
            EXPECT_EQ(want.value, holder->m_Value);
            std::vector<int> list;
            for (const PPtr<Object>& entry : holder->m_List)
                list.push_back(entry.GetInstanceID());
            EXPECT_EQ(want.list, list);
            EXPECT_EQ(want.text, holder->m_Text);
            EXPECT_EQ(pathID == 1 ? 3 : 0, holder->m_Strong.GetInstanceID());
        }
        SerializeTestOther* other = Make<SerializeTestOther>();
        Object* object = other;
        file.ReadObject(3, other->GetInstanceID(), false, true, object);
        EXPECT_EQ(std::string("ot"), other->GetName()) << where;
        EXPECT_FLOAT_EQ(2.5f, other->m_Speed) << where; // written and read bit for bit
    }
};

// A serialized file inside a larger container file (a cached bundle) at every offset modulo 4.
TEST_F(SerializeAlignFile, FileReadAtAnyOffsetInsideALargerFileGivesTheSameObjects)
{
    SerializeTempFolder folder;
    for (int version : {9, 7})
    {
        const std::vector<uint8_t> file = WriteFixture(version);
        for (size_t offset : {0, 1, 2, 3, 7169})
        {
            const std::string where = "version " + std::to_string(version) + ", offset " + std::to_string(offset);
            std::vector<uint8_t> container(offset, 0xCD);
            container.insert(container.end(), file.begin(), file.end());
            container.insert(container.end(), 5, 0xEF);
            const std::string path =
                folder.Write("container" + std::to_string(version) + "_" + std::to_string(offset), container);

            LogCapture log;
            SerializedFile serialized;
            ASSERT_TRUE(serialized.InitializeRead(path, ResourceImageGroup(), 7168, 2, 0, offset)) << where;
            CheckObjects(serialized, where);
            EXPECT_EQ(0u, log.Count()) << where << "\n" << log.All();
        }
    }
}

// The decoded data of a web archive or bundle: 100 KB blocks, each contained file starting wherever
// the directory and the files before it end, and possibly across a block boundary.
TEST_F(SerializeAlignFile, FileInArchiveBlocksAtAnUnalignedStartGivesTheSameObjects)
{
    const std::vector<uint8_t> file = WriteFixture(9);
    for (uint32_t start : {0u, 1u, 2u, 3u, 45u, uint32_t(kArchiveBlockSize) - 150u})
    {
        const std::string where = "start " + std::to_string(start);
        const uint32_t end = start + static_cast<uint32_t>(file.size());
        const uint32_t blockCount = ArchiveBlockCount(end);
        bool allBlocks = false;
        char** blocks = AllocateArchiveBlocks(blockCount, kMemFile, kMemFile, allBlocks);
        ASSERT_TRUE(blocks && allBlocks);
        const std::vector<uint8_t> directory(start, 0xCD);
        CopyIntoArchiveBlocks(blocks, 0, directory.data(), start);
        CopyIntoArchiveBlocks(blocks, start, file.data(), static_cast<uint32_t>(file.size()));

        {
            LogCapture log;
            SerializedFile serialized;
            ASSERT_TRUE(serialized.InitializeMemoryBlocks("CAB-align", reinterpret_cast<uint8_t* const*>(blocks), end,
                                                          start, 0))
                << where;
            CheckObjects(serialized, where);
            EXPECT_EQ(0u, log.Count()) << where << "\n" << log.All();
        }
        FreeArchiveBlocks(blocks, blockCount, kMemFile, kMemFile);
    }
}

struct AlignCase
{
    size_t origin;
    size_t start;
    size_t expected; // position after one Align
};

TEST(SerializeAlignCursor, AlignCountsFromTheOriginInEveryBlock)
{
    const std::vector<uint8_t> bytes = CountingBytes(1024);
    MemoryCacheReader reader(bytes);
    const AlignCase cases[] = {
        {0, 5, 8},
        {0, 8, 8},
        {1, 1, 1},
        {1, 2, 5},
        {1, 5, 5},
        {2, 3, 6},
        {3, 4, 7},
        // The origin may lie in an earlier block than the cursor, and the align may cross a block end.
        {3, 255, 255},
        {1, 254, 257},
        {2, 511, 514},
        {3, 700, 703},
    };
    for (const AlignCase& c : cases)
    {
        SCOPED_TRACE("origin " + std::to_string(c.origin) + ", start " + std::to_string(c.start));
        CachedReader cursor;
        cursor.InitRead(reader, c.start, bytes.size() - c.start, c.origin);
        cursor.Align();
        EXPECT_EQ(c.expected, cursor.GetPosition());
        cursor.Align();
        EXPECT_EQ(c.expected, cursor.GetPosition());
        uint32_t word = 0;
        cursor.Read(word);
        uint32_t want;
        std::memcpy(&want, bytes.data() + c.expected, 4);
        EXPECT_EQ(want, word);
        EXPECT_EQ(c.expected + 4, cursor.EndRead());
        EXPECT_EQ(0, reader.GetLockCount());
    }
}
} // namespace
