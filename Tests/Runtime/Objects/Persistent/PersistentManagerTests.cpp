/*
 * Tests the persistent manager from the outside: files are written into a temporary folder, asked
 * for by path name and path id, and the loaded objects are compared with the source values.
 * Loading takes two steps, first an instance id for a place in a file, then a PPtr dereference
 * that reads the object, so the state between the two can be checked as well. Later tests cover
 * references between files, refused external names, forgotten objects, resident streams and the
 * arithmetic behind blocks of ids.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/LoadProgress.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Tests/Runtime/Objects/Persistent/PersistentTestClasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PersistManager : public PersistentManagerTest
{
  protected:
    // "level0": item 1 (value 1) refers to item 2 of its own file; item 2 (value 2) refers to path id 7 of
    // "sharedassets0.assets", whose item 7 (value 70) refers back to item 1 of "level0".
    void WriteTwoFiles()
    {
        // The files refer to each other, so the items of both must exist before either file is
        // written. MapReference gives an instance id the index of an external, counted from 1
        // because 0 is the file itself, and a path id there: (1, 1) is item 1 of "level0".
        SerializedFileWriter shared;
        PersistItem* sharedItem = MakeItem(70, "shared");
        shared.AddExternal("level0");
        shared.AddObject(7, *sharedItem);
        PersistItem* first = MakeItem(1, "first");
        PersistItem* second = MakeItem(2, "second");
        sharedItem->m_Other = first;
        shared.MapReference(first->GetInstanceID(), 1, 1);

        SerializedFileWriter level;
        level.AddExternal("sharedassets0.assets");
        level.AddObject(1, *first);
        level.AddObject(2, *second);
        // These links are set after AddObject and still reach the file, because the writer
        // serializes its objects in Write. The link to second needs no MapReference, since second
        // belongs to the same writer.
        first->m_Other = second;
        second->m_Other = sharedItem;
        level.MapReference(sharedItem->GetInstanceID(), 1, 7);
        std::vector<uint8_t> bytes;
        // WriteFile would destroy the source items, which level still has to write, so the first
        // file goes out through Write and WriteBytes. The WriteFile at the end then frees the
        // items of both writers.
        ASSERT_TRUE(shared.Write(bytes));
        WriteBytes("sharedassets0.assets", bytes);
        WriteFile("level0", level);
    }

    PersistItem* Load(const std::string& path, int pathID)
    {
        // Looking up the id does not read the object; Get loads it, or returns the one already in
        // memory. A missing file or path id comes back as null from here.
        int id = m_Manager->GetInstanceIDFromPathAndFileID(path, pathID);
        return PPtr<PersistItem>::FromInstanceID(id).Get();
    }
};

TEST_F(PersistManager, DereferencingAnInstanceIdLoadsTheObjectAndItsReferencesAcrossFiles)
{
    WriteTwoFiles();
    const int firstID = m_Manager->GetInstanceIDFromPathAndFileID("level0", 1);
    // An id alone loads nothing: the pointer is still null, while IsObjectAvailable already
    // reports that the file can supply the object.
    EXPECT_EQ(Object::IDToPointer(firstID), nullptr);
    EXPECT_TRUE(Object::IsObjectAvailable(firstID));

    PersistItem* first = PPtr<PersistItem>::FromInstanceID(firstID).Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Value, 1);
    EXPECT_EQ(first->GetInstanceID(), firstID);
    EXPECT_TRUE(first->IsPersistent());
    // A single record shows that reading first did not pull in the object it refers to. That
    // happens at the m_Other.Get() below.
    ASSERT_EQ(PersistAwakeLog().size(), 1u);
    EXPECT_EQ(PersistAwakeLog()[0].mode, kDidLoadFromDisk);

    PersistItem* second = dynamic_cast<PersistItem*>(first->m_Other.Get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Value, 2);
    PersistItem* shared = dynamic_cast<PersistItem*>(second->m_Other.Get());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->m_Text, "shared");
    // The item was reached through external 1 of "level0". A direct lookup by path must give the
    // same id, or one place in a file could be in memory twice.
    EXPECT_EQ(shared->GetInstanceID(), m_Manager->GetInstanceIDFromPathAndFileID("sharedassets0.assets", 7));
    // The way back through the other file's externals names the same object.
    EXPECT_EQ(shared->m_Other.GetInstanceID(), firstID);
    EXPECT_EQ(shared->m_Other.Get(), first);
}

TEST_F(PersistManager, FileObjectsKeepTheirIdsAcrossUnloadingAndReloadTheirData)
{
    WriteTwoFiles();
    // Called before the first id is requested, so the numbering checked below starts beyond the
    // reserved range.
    m_Manager->ReserveLowInstanceIDs();
    const int firstID = m_Manager->GetInstanceIDFromPathAndFileID("level0", 1);
    EXPECT_EQ(firstID, 10002);
    // Ids advance by 2, from 10002 to 10004, and the upper-case spelling finds the same file.
    // Asking for path id 1 again returns its old id instead of taking a new one.
    EXPECT_EQ(m_Manager->GetInstanceIDFromPathAndFileID("LEVEL0", 2), 10004);
    EXPECT_EQ(m_Manager->GetInstanceIDFromPathAndFileID("level0", 1), firstID);
    ASSERT_NE(Load("level0", 1), nullptr);
    EXPECT_TRUE(m_Manager->IsFileLoaded("level0"));

    std::set<int> loaded;
    // Item 2 has an id by now but was never dereferenced, so it must not appear in the set.
    m_Manager->GetLoadedInstanceIDsAtPath("level0", &loaded);
    EXPECT_EQ(loaded, (std::set<int>{firstID}));

    {
        LogCapture log;
        // One file is counted, not two: "sharedassets0.assets" was never opened, because item 2,
        // which refers to it, was not read.
        m_Manager->UnloadNonDirtyStreams();
        EXPECT_TRUE(log.Contains("Unloading 1 Unused Serialized files (Serialized files now loaded: 0 / Dirty "
                                 "serialized files: 0)"))
            << log.All();
    }
    EXPECT_FALSE(m_Manager->IsFileLoaded("level0"));
    // Still in memory and still the same id after the file went away.
    EXPECT_NE(Object::IDToPointer(firstID), nullptr);

    DestroyAllObjects();
    // The object is gone but its id mapping is not, so this load opens the file again and
    // registers the new object under the old id.
    PersistItem* again = Load("level0", 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInstanceID(), firstID);
    EXPECT_EQ(again->m_Value, 1);
    EXPECT_TRUE(m_Manager->IsFileLoaded("level0"));

    // With the stream closed and the object still alive, ReloadFromDisk has to reopen the file and
    // fill the existing object in place.
    m_Manager->UnloadStream("level0");
    EXPECT_FALSE(m_Manager->IsFileLoaded("level0"));
    ASSERT_TRUE(m_Manager->ReloadFromDisk(again));
    EXPECT_EQ(again->m_Value, 1);
    EXPECT_EQ(PersistAwakeLog().back().mode, kDidLoadFromDisk);
}

TEST_F(PersistManager, PathNamesIgnoreCaseAndKeepTheFirstSpelling)
{
    // With false the call is a plain lookup. The repeat shows that a miss adds nothing, since
    // otherwise the second call would return an index.
    EXPECT_EQ(m_Manager->InsertPathName("never seen", false), -1);
    EXPECT_EQ(m_Manager->InsertPathName("never seen", false), -1);
    const int index = m_Manager->InsertPathName("Level0", true);
    EXPECT_EQ(m_Manager->InsertPathName("LEVEL0", true), index);
    EXPECT_EQ(m_Manager->InsertPathName("level0", false), index);
    // The next new name gets index + 1, so the other spellings of "Level0" took up no slot.
    EXPECT_EQ(m_Manager->InsertPathName("other", true), index + 1);
    EXPECT_EQ(m_Manager->PathIDToPathName(index), "Level0");
    EXPECT_EQ(m_Manager->PathIDToFileIdentifier(index).pathName, "Level0");
    // Built-in names are compared with case, unlike the path names above: a capital L is enough to
    // miss.
    EXPECT_TRUE(PersistentManager::IsBuiltinResourcesFile("library/norvo default resources"));
    EXPECT_TRUE(PersistentManager::IsBuiltinResourcesFile("library/norvo_web_old"));
    EXPECT_TRUE(PersistentManager::IsBuiltinResourcesFile("library/norvo editor resources"));
    EXPECT_FALSE(PersistentManager::IsBuiltinResourcesFile("Library/norvo default resources"));
}

TEST_F(PersistManager, BuiltinResourcesAreFoundThroughThePathRemap)
{
    SerializedFileWriterSettings settings;
    // An ordinary file with objects would be refused for this version; files opened as built-in
    // resources skip the check.
    settings.engineVersion = "some other build";
    SerializedFileWriter writer(settings);
    writer.AddObject(3, *MakeItem(3));
    WriteFile("builtin.bin", writer);
    const std::string name = "library/norvo default resources";
    // Nothing in the data folder has this name yet. The same request succeeds once the remap is
    // set, so a failed open must not be remembered.
    EXPECT_EQ(Load(name, 3), nullptr);
    m_Manager->SetPathRemap(name, DataPath("builtin.bin"));
    EXPECT_EQ(m_Manager->RemapToAbsolutePath(name), DataPath("builtin.bin"));
    PersistItem* item = Load(name, 3);
    ASSERT_NE(item, nullptr);
    // The item was written without these flags; they show that the file was opened as built-in
    // resources.
    EXPECT_EQ(item->GetHideFlags(), 15);
    m_Manager->SetPathRemap(name, "");
    EXPECT_EQ(m_Manager->RemapToAbsolutePath(name), name);
}

TEST_F(PersistManager, ReferencesConvertOnlyInsideTheActiveFilesNameSpace)
{
    WriteTwoFiles();
    // The lock covers both the use of the raw SerializedFile pointer and the active name space,
    // which is popped before the lock is released.
    m_Manager->Lock();
    SerializedFile* level = m_Manager->GetSerializedFile("level0");
    ASSERT_NE(level, nullptr);
    const int levelIndex = m_Manager->InsertPathName("level0", false);
    const int sharedIndex = m_Manager->InsertPathName("sharedassets0.assets", false);
    ASSERT_GE(sharedIndex, 0);
    // From here on local file indices are read against "level0": 0 is that file itself and 1 its
    // first external.
    m_Manager->PushActiveNameSpace(levelIndex);
    // Path id 0 is the null reference, whichever file index comes with it.
    EXPECT_EQ(m_Manager->LocalSerializedObjectIdentifierToInstanceID(0, 0), 0);
    EXPECT_EQ(m_Manager->LocalSerializedObjectIdentifierToInstanceID(1, 0), 0);
    EXPECT_EQ(m_Manager->LocalSerializedObjectIdentifierToInstanceID(2, 5), 0); // only one external
    const int sharedSeven = m_Manager->LocalSerializedObjectIdentifierToInstanceID(1, 7);
    EXPECT_EQ(sharedSeven, m_Manager->GetInstanceIDFromPathAndFileID("sharedassets0.assets", 7));

    int fileID = -1, pathID = -1;
    m_Manager->InstanceIDToLocalSerializedObjectIdentifier(sharedSeven, &fileID, &pathID);
    EXPECT_EQ(fileID, 1);
    EXPECT_EQ(pathID, 7);
    // The outputs still hold 1 and 7 from the call above, so the zeros prove that an id without a
    // place in a file is written as the null reference and not left untouched.
    m_Manager->InstanceIDToLocalSerializedObjectIdentifier(-12, &fileID, &pathID);
    EXPECT_EQ(fileID, 0);
    EXPECT_EQ(pathID, 0);
    // An object of a file the active file does not list yet adds that file as its next external.
    const int elsewhere = m_Manager->GetInstanceIDFromPathAndFileID("resources.assets", 4);
    // Converting a reference can change the active file. Its list has one entry, so the new file
    // becomes index 2, and (2, 4) converts back to the same id.
    m_Manager->InstanceIDToLocalSerializedObjectIdentifier(elsewhere, &fileID, &pathID);
    EXPECT_EQ(fileID, 2);
    EXPECT_EQ(pathID, 4);
    ASSERT_EQ(level->GetExternalRefs().size(), 2u);
    EXPECT_EQ(level->GetExternalRefs()[1].pathName, "resources.assets");
    EXPECT_EQ(m_Manager->LocalSerializedObjectIdentifierToInstanceID(2, 4), elsewhere);
    m_Manager->PopActiveNameSpace();
    m_Manager->Unlock();
}

TEST_F(PersistManager, ExternalsOutsideThePlayersDataAreNotOpened)
{
    // A file placed outside the data folder that a hostile file tries to reach.
    SerializedFileWriter outside;
    outside.AddObject(1, *MakeItem(99));
    WriteFile("outside", outside);

    // The names are an absolute path, a direct climb out of the folder, and a climb behind a
    // subfolder: "a/../../x" goes down one level and up two, ending above its start.
    for (const std::string& path : {DataPath("outside"), std::string("../") + "outside", std::string("a/../../x")})
    {
        SCOPED_TRACE(path);
        PersistItem* source = MakeItem(5);
        PersistItem* target = MakeItem(6);
        source->m_Other = target;
        SerializedFileWriter writer;
        writer.AddExternal(path);
        writer.AddObject(1, *source);
        // The target is not added to this writer, so its reference has to be mapped by hand to
        // path id 1 of the external.
        writer.MapReference(target->GetInstanceID(), 1, 1);
        WriteFile("hostile", writer);

        LogCapture log;
        PersistItem* loaded = Load("hostile", 1);
        // Refusing the external does not fail the file: the object still loads, and the reference
        // into the refused file reads as null.
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(log.Contains("which is not a file of the player's data")) << log.All();
        EXPECT_EQ(loaded->m_Other.GetInstanceID(), 0);
        // A lookup without insertion, showing that the refused name did not enter the path table
        // either.
        EXPECT_EQ(m_Manager->InsertPathName(path.c_str(), false), -1);
        // Each round reuses the name "hostile" and path id 1. Without closing the stream and
        // destroying the object, the next round would get this round's object instead of reading
        // its own file.
        m_Manager->UnloadStream("hostile");
        DestroyAllObjects();
    }
}

TEST_F(PersistManager, UnknownIdsMissingFilesAndRunTimeObjectsReadAsNull)
{
    WriteTwoFiles();
    LogCapture log;
    EXPECT_EQ(ReadObjectFromPersistentManager(4000), nullptr);
    EXPECT_FALSE(Object::IsObjectAvailable(4000));
    EXPECT_EQ(Load("no such file", 1), nullptr);
    EXPECT_EQ(Load("level0", 99), nullptr);
    EXPECT_EQ(m_Manager->GetClassIDFromPathAndFileID("level0", 99), -1);
    EXPECT_EQ(m_Manager->GetClassIDFromPathAndFileID("level0", 2), PersistItem::kClassID);
    // The misses above are ordinary answers and must stay silent. The message checked below comes
    // from the reload.
    EXPECT_EQ(log.Count(), 0u) << log.All();

    PersistItem* runtime = Make<PersistItem>();
    EXPECT_FALSE(m_Manager->ReloadFromDisk(runtime));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));
}

TEST_F(PersistManager, MakingAnObjectUnpersistentForgetsIt)
{
    WriteTwoFiles();
    PersistItem* first = Load("level0", 1);
    ASSERT_NE(first, nullptr);
    const int id = first->GetInstanceID();
    m_Manager->MakeObjectUnpersistent(id, 1);
    EXPECT_FALSE(first->IsPersistent());
    // The object is still alive here, but its id no longer leads to a place in a file.
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(m_Manager->InstanceIDToSerializedObjectIdentifier(id, identifier));
    // Mode 1 also marks the entry destroyed: a new id for the same place finds nothing.
    DestroyAllObjects();
    EXPECT_EQ(Load("level0", 1), nullptr);
    // The destroyed mark belongs to one entry, so its neighbour in the same file still loads.
    EXPECT_NE(Load("level0", 2), nullptr);
    EXPECT_TRUE(m_Manager->ForgetFileObjects("level0"));
    EXPECT_FALSE(m_Manager->ForgetFileObjects("never seen"));
}

TEST_F(PersistManager, MemoryAndCachedStreamsStayResident)
{
    SerializedFileWriter writer;
    writer.AddObject(1, *MakeItem(41));
    std::vector<uint8_t> bytes = WriteFile("cached", writer);
    // The file's bytes sit at the front of a larger buffer and their true length is passed
    // separately, so the zero tail is not taken for file content.
    std::vector<uint8_t> block(102400, 0);
    std::copy(bytes.begin(), bytes.end(), block.begin());
    uint8_t* blocks[] = {block.data()};

    // The first argument is the name that later loads use, independent of where the bytes come
    // from. The cached and external streams share one file on disk under two names.
    ASSERT_TRUE(m_Manager->LoadMemoryBlockStream("memory.bundle", blocks, 0, bytes.size()));
    ASSERT_TRUE(m_Manager->LoadCachedStream("cached.bundle", DataPath("cached"), 0, 0));
    ASSERT_TRUE(m_Manager->LoadExternalStream("external.bundle", DataPath("cached")));
    {
        LogCapture log;
        EXPECT_FALSE(m_Manager->LoadExternalStream("external.bundle", DataPath("cached")));
        EXPECT_TRUE(log.Contains("Tryng to load a stream which is already loaded."));
    }
    EXPECT_TRUE(m_Manager->IsMemoryOrCachePath("memory.bundle"));
    PersistItem* fromMemory = Load("memory.bundle", 1);
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->m_Value, 41);
    ASSERT_NE(Load("cached.bundle", 1), nullptr);

    LogCapture log;
    // Unlike "level0" in the earlier test, these streams are not closed as unused, so all three
    // remain in the count.
    m_Manager->UnloadNonDirtyStreams();
    EXPECT_TRUE(log.Contains("Unloading 0 Unused Serialized files (Serialized files now loaded: 3"));
    // An explicit unload does close a memory stream, and its name stops counting as a memory or
    // cache path.
    m_Manager->UnloadStream("memory.bundle");
    EXPECT_FALSE(m_Manager->IsFileLoaded("memory.bundle"));
    EXPECT_FALSE(m_Manager->IsMemoryOrCachePath("memory.bundle"));
}

TEST_F(PersistManager, PathIdsNearTheTopOfTheRangeCannotOverflowOrCollideIds)
{
    SerializedFileWriter writer;
    writer.AddObject(1, *MakeItem(1));
    // Path id 2147483637. A block gives 2 ids to each path id, so one reaching this far would need
    // about twice INT_MAX.
    writer.AddObject(INT_MAX - 10, *MakeItem(2));
    WriteFile("huge", writer);

    // A whole-scene load cannot reserve a block that large.
    std::vector<int> pathIDs, instanceIDs;
    {
        LogCapture log;
        // True means failure here. The refused load must also leave nothing queued for
        // integration.
        EXPECT_TRUE(m_Manager->LoadFileCompletelyThreaded("huge", pathIDs, instanceIDs, -1, true, nullptr));
        EXPECT_TRUE(log.Contains("do not fit in the instance ids left")) << log.All();
    }
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    // One by one, the ids are handed out in turn and stay distinct.
    const int a = m_Manager->GetInstanceIDFromPathAndFileID("huge", 1);
    const int b = m_Manager->GetInstanceIDFromPathAndFileID("huge", INT_MAX - 10);
    EXPECT_GT(a, 0);
    // Single lookups number by order of request and not by path id, so the ids are 2 apart
    // although the path ids are more than two billion apart.
    EXPECT_EQ(b, a + 2);
    PersistItem* far = PPtr<PersistItem>::FromInstanceID(b).Get();
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->m_Value, 2);
}

TEST_F(PersistManager, NegativePathIdsOfASceneDoNotLandOnOtherObjectsIds)
{
    SerializedFileWriter writer;
    writer.AddObject(-4, *MakeItem(1));
    writer.AddObject(1, *MakeItem(2));
    writer.AddObject(2, *MakeItem(3));
    WriteFile("scene", writer);
    // An id can be given out for a file that does not exist; this one serves as an earlier
    // neighbour that the scene's block must not hit.
    const int before = m_Manager->GetInstanceIDFromPathAndFileID("other", 1);
    std::vector<int> pathIDs, ids;
    ASSERT_FALSE(m_Manager->LoadFileCompletelyThreaded("scene", pathIDs, ids, -1, true, nullptr));
    ASSERT_EQ(ids.size(), 3u);
    // Ids inside the block follow the path id times 2. By that rule -4 would lie 10 below ids[1],
    // down where ids such as before were already given out, so it gets an id above the block
    // instead.
    EXPECT_EQ(ids[2], ids[1] + 2);
    EXPECT_GT(ids[1], before);
    EXPECT_GT(ids[0], 0);
    EXPECT_NE(ids[0], before);
    EXPECT_TRUE(std::set<int>(ids.begin(), ids.end()).size() == 3 && ids[0] > ids[2]) << ids[0];
    // The loaded objects wait in a queue, and their ids are looked up after integration. Value 1
    // confirms that ids[0] belongs to path id -4.
    m_Manager->IntegrateAllThreadedObjects();
    EXPECT_EQ(static_cast<PersistItem*>(Object::IDToPointer(ids[0]))->m_Value, 1);
}
} // namespace
