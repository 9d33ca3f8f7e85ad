/*
 * Tests SerializedFile directly, without going through the manager: a writer makes the bytes, a
 * test may change single fields, and Open either returns a readable file or null. The refusal
 * tests pair that null with the log, since some faults must be reported and others rejected
 * silently. The reading tests then check the object table, class ids, externals and object
 * contents across file versions. Instance ids are chosen by the tests themselves, which destroy
 * loaded objects before using an id again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Tests/Runtime/Objects/Persistent/PersistentTestClasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PersistSerializedFile : public PersistentManagerTest
{
  protected:
    // Two items at path ids 1 and 2, one external.
    std::vector<uint8_t> TwoItemFile(const SerializedFileWriterSettings& settings = SerializedFileWriterSettings())
    {
        SerializedFileWriter writer(settings);
        writer.AddExternal("sharedassets0.assets");
        writer.AddObject(1, *MakeItem(11, "first"));
        writer.AddObject(2, *MakeItem(22, "second"));
        return WriteFile("fixture", writer);
    }

    std::unique_ptr<SerializedFile> Open(const std::vector<uint8_t>& bytes, uint32_t options = 0)
    {
        // The same name is overwritten on each call, so messages that quote the path can be
        // compared with DataPath("opened").
        WriteBytes("opened", bytes);
        std::unique_ptr<SerializedFile> file(new SerializedFile());
        // A refused file is destroyed here, and the caller sees null whatever the reason was.
        if (!file->InitializeRead(DataPath("opened"), ResourceImageGroup(), 7168, 2, options))
            return nullptr;
        return file;
    }

    PersistItem* ReadItem(SerializedFile& file, int pathID, int instanceID)
    {
        // Starts as null and stays so when nothing could be read. The cast also gives null for an
        // object of another class, so callers need one check for both.
        Object* object = nullptr;
        file.ReadObject(pathID, instanceID, false, true, object);
        return dynamic_cast<PersistItem*>(object);
    }
};

uint32_t Big32(const std::vector<uint8_t>& bytes, size_t at)
{
    // The casts come before the shifts because a uint8_t is promoted to int, where a byte of 0x80
    // or more shifted by 24 would not fit.
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           bytes[at + 3];
}

struct RefusalCase
{
    const char* name;
    // Edits a private copy of the good bytes in place, so the damage of one case does not carry
    // over to the next.
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message; // empty: refused without a message
};

TEST_F(PersistSerializedFile, DamagedHeadersAndMetadataAreRefusedWithoutCrashing)
{
    const std::vector<uint8_t> good = TwoItemFile();
    // The header is big-endian: metadata size at 0, file size at 4, version at 8, data offset at
    // 12 and the byte order flag at 16. The tables after it are edited with PutLittle32.
    const uint32_t dataOffset = Big32(good, 12);
    // Each case breaks one thing. The header takes 20 bytes, so 19 is one too few, and 20 plus the
    // metadata size, minus 1, is the last metadata byte, where the external's name ends.
    const RefusalCase cases[] = {
        {"19 bytes", [](std::vector<uint8_t>& b) { b.resize(19); }, ""},
        {"version 1", [](std::vector<uint8_t>& b) { PutBig32(b, 8, 1); }, ""},
        {"version 10", [](std::vector<uint8_t>& b) { PutBig32(b, 8, 10); }, ""},
        {"metadata size -1", [](std::vector<uint8_t>& b) { PutBig32(b, 0, 0xFFFFFFFFu); }, ""},
        {"metadata of no bytes", [](std::vector<uint8_t>& b) { PutBig32(b, 0, 0); }, "because it is corrupted"},
        {"metadata larger than the file", [](std::vector<uint8_t>& b) { PutBig32(b, 0, uint32_t(b.size())); }, ""},
        {"file size beyond the bytes", [](std::vector<uint8_t>& b) { PutBig32(b, 4, uint32_t(b.size() + 1)); }, ""},
        {"truncated file", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); }, ""},
        {"data offset beyond the file", [](std::vector<uint8_t>& b) { PutBig32(b, 12, uint32_t(b.size() + 1)); }, ""},
        {"endianness 2", [](std::vector<uint8_t>& b) { b[16] = 2; }, ""},
        {"type count 1", [](std::vector<uint8_t>& b) { PutLittle32(b, Version9Layout::kTypeCount, 1); },
         "contains typetrees"},
        {"huge object count", [](std::vector<uint8_t>& b) { PutLittle32(b, Version9Layout::kObjectCount, 0x7FFFFFFF); },
         "because it is corrupted"},
        {"negative object count",
         [](std::vector<uint8_t>& b) { PutLittle32(b, Version9Layout::kObjectCount, 0xFFFFFFFFu); },
         "because it is corrupted"},
        {"entry one byte past the data end",
         [dataOffset](std::vector<uint8_t>& b)
         {
             // An entry holds its path id at 0, its byte start at 4 and its byte size at 8, with
             // the start counted from the data offset. In a file of 1000 bytes with data offset
             // 800 and start 100, 100 bytes remain and the case writes 101, the smallest size that
             // must fail.
             const size_t entry = Version9Layout::Entry(1);
             uint32_t start;
             std::memcpy(&start, &b[entry + 4], 4);
             PutLittle32(b, entry + 8, uint32_t(b.size() - dataOffset - start + 1));
         },
         "because it is corrupted"},
        {"negative byte size",
         [](std::vector<uint8_t>& b) { PutLittle32(b, Version9Layout::Entry(0) + 8, 0xFFFFFFF0u); },
         "because it is corrupted"},
        {"negative byte start",
         [](std::vector<uint8_t>& b) { PutLittle32(b, Version9Layout::Entry(0) + 4, 0x80000000u); },
         "because it is corrupted"},
        {"unsorted path ids", [](std::vector<uint8_t>& b) { PutLittle32(b, Version9Layout::Entry(0), 5); },
         "not sorted by path id"},
        {"repeated path ids", [](std::vector<uint8_t>& b) { PutLittle32(b, Version9Layout::Entry(1), 1); },
         "not sorted by path id"},
        {"external name without its end", [](std::vector<uint8_t>& b) { b[20 + Big32(b, 0) - 1] = 'x'; },
         "because it is corrupted"},
    };
    for (const RefusalCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::vector<uint8_t> bytes = good;
        test.damage(bytes);
        LogCapture log;
        EXPECT_EQ(Open(bytes), nullptr);
        // A case without a message demands silence, so a new log line on one of those paths fails
        // the test too.
        if (*test.message)
            EXPECT_TRUE(log.Contains(test.message)) << log.All();
        else
            EXPECT_EQ(log.Count(), 0u) << log.All();
    }
    // The undamaged bytes still open, so the refusals above come from the damage and not from the
    // fixture.
    EXPECT_NE(Open(good), nullptr);
}

TEST_F(PersistSerializedFile, BigEndianObjectDataIsRefused)
{
    // An empty table reads the same in both byte orders, so only the order itself is at fault.
    SerializedFileWriterSettings settings;
    // In version 7 the metadata lies at the end of the file and begins with the byte order flag.
    settings.version = 7;
    SerializedFileWriter writer(settings);
    std::vector<uint8_t> bytes = WriteFile("empty", writer);
    EXPECT_NE(Open(bytes), nullptr);
    // File size minus metadata size is where the metadata starts: 100 minus 30 would be byte 70.
    // The same bytes opened just before, so this flag alone causes the refusal.
    bytes[Big32(bytes, 4) - Big32(bytes, 0)] = 1;
    LogCapture log;
    EXPECT_EQ(Open(bytes), nullptr);
    EXPECT_TRUE(log.Contains("big-endian object data")) << log.All();
}

TEST_F(PersistSerializedFile, EveryVersionReadsItsObjectsAndExternals)
{
    for (int version : {9, 8, 7, 6, 5, 4, 2, 0})
    {
        SCOPED_TRACE(version);
        SerializedFileWriterSettings settings;
        settings.version = version;
        const std::vector<uint8_t> bytes = TwoItemFile(settings);
        std::unique_ptr<SerializedFile> file;
        // Versions before 7 store no engine version, so an ordinary open compares nothing with the
        // expected version and fails. The built-in option skips that comparison and lets the rest
        // of the format be tested.
        if (version < 7)
        {
            // Without an engine version string only built-in resources pass the version check.
            LogCapture refused;
            EXPECT_EQ(Open(bytes), nullptr);
            EXPECT_TRUE(refused.Contains("Actual version: .")) << refused.All();
            file = Open(bytes, kSerializedFileBuiltinResources);
        }
        else
            file = Open(bytes);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->GetExternalRefs().size(), 1u);
        EXPECT_EQ(file->GetExternalRefs()[0].pathName, "sharedassets0.assets");
        // The platform is stored from version 8 on; older files report -2.
        EXPECT_EQ(file->GetTargetPlatform(), version >= 8 ? 9 : -2);
        EXPECT_EQ(file->GetHighestID(), 2);
        EXPECT_EQ(file->GetClassID(2), PersistItem::kClassID);
        EXPECT_EQ(file->GetClassID(3), -1);

        LogCapture log;
        // Gives each version its own id: 5018 for version 9, 5000 for version 0.
        PersistItem* item = ReadItem(*file, 2, 5000 + version * 2);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_Value, 22);
        EXPECT_EQ(item->m_Text, "second");
        EXPECT_STREQ(item->GetName(), "item22");
        EXPECT_TRUE(item->IsPersistent());
        EXPECT_EQ(Object::IDToPointer(5000 + version * 2), item);
        // Silence also means that the bytes read matched the size in the object table, since a
        // difference would be logged.
        EXPECT_EQ(log.Count(), 0u) << log.All();
        DestroyAllObjects();
    }
}

TEST_F(PersistSerializedFile, EngineVersionMustMatchUnlessTheTableIsEmptyOrBuiltin)
{
    struct Case
    {
        // The whole string counts, including what follows the line break: "4.6.3f1\n1" passes
        // while "4.6.3f1\n11" does not, so a comparison of the beginning would be too weak.
        const char* version;
        bool accepted;
    } cases[] = {{"4.6.3f1", true},  {"4.6.3f1\n1", true},  {"5.0.0b1\n1", true},
                 {"4.6.3f2", false}, {"4.6.3f1\n2", false}, {"4.6.3f1\n11", false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.version);
        SerializedFileWriterSettings settings;
        settings.engineVersion = test.version;
        const std::vector<uint8_t> bytes = TwoItemFile(settings);
        LogCapture log;
        EXPECT_EQ(Open(bytes) != nullptr, test.accepted);
        // Compared with !accepted, so the message must appear for a refused version and must be
        // absent for an accepted one.
        EXPECT_EQ(log.Contains("Invalid serialized file version. File: \"" + DataPath("opened") +
                               "\". Expected version: 4.6.3f1. Actual version: " + test.version + "."),
                  !test.accepted)
            << log.All();
        // Built-in resources skip the check, and their objects get every hide flag.
        std::unique_ptr<SerializedFile> builtin = Open(bytes, kSerializedFileBuiltinResources);
        ASSERT_NE(builtin, nullptr);
        PersistItem* item = ReadItem(*builtin, 1, 4002);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetHideFlags(), 15);
        // Frees instance id 4002, which the next round uses again.
        DestroyAllObjects();
    }
    SerializedFileWriterSettings settings;
    // Not an accepted version, yet the file opens because it holds no objects whose layout could
    // differ.
    settings.engineVersion = "1.0.0";
    SerializedFileWriter empty(settings);
    EXPECT_NE(Open(WriteFile("empty", empty)), nullptr);
}

TEST_F(PersistSerializedFile, TargetPlatformOtherThanNineIsRefusedWithItsValue)
{
    SerializedFileWriterSettings settings;
    settings.targetPlatform = 13;
    LogCapture log;
    EXPECT_EQ(Open(TwoItemFile(settings)), nullptr);
    EXPECT_TRUE(log.Contains("created for another build target")) << log.All();
    // The line break after 13 keeps a longer number such as 130 from matching.
    EXPECT_TRUE(log.Contains("File's Build target is: 13\n")) << log.All();
    EXPECT_TRUE(log.Contains("Failed to read file '" + DataPath("opened") + "' because it is corrupted.")) << log.All();
}

TEST_F(PersistSerializedFile, LongPathIdsKeepTheirLowHalf)
{
    SerializedFileWriterSettings settings;
    settings.longPathIDs = true;
    std::vector<uint8_t> bytes = TwoItemFile(settings);
    // High half of the second entry's 8-byte id (entries are 24 bytes with long ids).
    PutLittle32(bytes, Version9Layout::kObjectCount + 4 + 24 + 4, 0x12345678u);
    // The object table starts at 44 and its second entry at 68, so the write above hit the high
    // half at 72. The id in the file is now 0x1234567800000002, and the object must still be found
    // under its low half, 2.
    std::unique_ptr<SerializedFile> file = Open(bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsAvailable(2));
    PersistItem* item = ReadItem(*file, 2, 4002);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_Value, 22);
}

TEST_F(PersistSerializedFile, AWriterRefusesTwoObjectsOnOnePathIdAndNamesIt)
{
    SerializedFileWriter writer;
    writer.AddObject(1, *MakeItem(11, "first"));
    writer.AddObject(1000, *MakeItem(22, "second"));
    writer.AddObject(1000, *MakeItem(33, "third"));
    std::vector<uint8_t> bytes;
    // The clash is reported by Write and not by AddObject, and SharedPathID then names the id. It
    // is 0 when no id is shared, as the second writer shows.
    EXPECT_FALSE(writer.Write(bytes));
    EXPECT_EQ(writer.SharedPathID(), 1000);

    SerializedFileWriter apart;
    apart.AddObject(1, *MakeItem(11, "first"));
    apart.AddObject(1000, *MakeItem(22, "second"));
    EXPECT_TRUE(apart.Write(bytes));
    EXPECT_EQ(apart.SharedPathID(), 0);
}

TEST_F(PersistSerializedFile, ClassIdsAreMappedCheckedAndSizesCompared)
{
    std::vector<uint8_t> itemBytes;
    // Serialized with the flag for serialized files, so the raw bytes have the form that an object
    // has inside one.
    WriteObjectToVector(*MakeItem(7, "x"), itemBytes, kReadWriteFromSerializedFile);
    std::vector<uint8_t> longer = itemBytes;
    // Eight extra zero bytes make entry 3 larger than what PersistItem reads, while entry 4 keeps
    // the exact size.
    longer.resize(longer.size() + 8, 0);

    SerializedFileWriter writer;
    writer.AddObjectData(1, 1012, {});
    writer.AddObjectData(2, 777, {});
    writer.AddObjectData(3, PersistItem::kClassID, longer);
    writer.AddObjectData(4, PersistItem::kClassID, itemBytes);
    std::unique_ptr<SerializedFile> file = Open(WriteFile("classes", writer));
    ASSERT_NE(file, nullptr);

    // The file was written with class id 1012. The mapping to 1011 happens while the table is
    // read, so the lookup and the stored entry agree.
    EXPECT_EQ(file->GetClassID(1), 1011);
    EXPECT_EQ(file->GetObjectTable()[0].second.typeID, 1011);
    Object* renamed = nullptr;
    {
        LogCapture shortData; // the name is read from an empty range
        file->ReadObject(1, 4002, false, true, renamed);
    }
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->GetClassID(), PersistRenamed::kClassID);

    std::vector<int> ids;
    file->GetAllFileIDs(ids);
    // Path id 2 is left out because no class is registered for 777, although its entry is still in
    // the table.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4}));

    LogCapture log;
    Object* unknown = nullptr;
    file->ReadObject(2, 4004, false, true, unknown);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_TRUE(log.Contains("Could not produce class with ID 777")) << log.All();

    log.Clear();
    // A size mismatch is logged but does not discard the object: it is returned with the fields
    // that were read.
    PersistItem* item = ReadItem(*file, 3, 4006);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_Value, 7);
    EXPECT_TRUE(log.Contains("Mismatched serialization in the builtin class 'PersistItem'. (Read " +
                             std::to_string(itemBytes.size()) + " bytes but expected " + std::to_string(longer.size()) +
                             " bytes)"))
        << log.All();

    log.Clear();
    ASSERT_NE(ReadItem(*file, 4, 4008), nullptr);
    // The exact size gives no message, so the mismatch check does not fire on correct data.
    EXPECT_EQ(log.Count(), 0u) << log.All();
}

TEST_F(PersistSerializedFile, DestroyedEntriesAreHiddenAndNewOnesInsertedInOrder)
{
    std::unique_ptr<SerializedFile> file = Open(TwoItemFile());
    ASSERT_NE(file, nullptr);
    file->DestroyObject(1);
    // Path ids 9 and -3 are not in the file. Destroying them adds entries that are already marked
    // destroyed, instead of being ignored.
    file->DestroyObject(9);
    file->DestroyObject(-3);
    EXPECT_FALSE(file->IsAvailable(1));
    EXPECT_FALSE(file->IsAvailable(9));
    EXPECT_TRUE(file->IsAvailable(2));
    std::vector<int> order;
    for (const auto& entry : file->GetObjectTable())
        order.push_back(entry.first);
    // The table stays sorted by signed path id, with the destroyed entries still in it.
    EXPECT_EQ(order, (std::vector<int>{-3, 1, 2, 9}));
    // Destroyed entries count as well, so the highest id is 9 and not 2.
    EXPECT_EQ(file->GetHighestID(), 9);
    Object* object = nullptr;
    file->ReadObject(1, 4002, false, true, object);
    EXPECT_EQ(object, nullptr);
    // Externals are numbered from 1 and the fixture already has one, so the new one is 2.
    EXPECT_EQ(file->AddExternalRef(FileIdentifier()), 2);
}
} // namespace
