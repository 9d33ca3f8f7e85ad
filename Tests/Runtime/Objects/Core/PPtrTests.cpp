/*
 * Checks two kinds of reference that start from an instance id: PPtr, which looks its target up on
 * access and gives null once it is destroyed, and TaggedObjectRef, which keeps what the first
 * access found. A fake loader installed through PersistentManagerHooks records the requested ids
 * in s_Reads, so a test can tell an object found in the map from one that had to be loaded.
 * InstallFakeFile also clears that record, so it has to run before the accesses a test wants to
 * count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/TaggedObjectRef.h"
#include "Tests/Runtime/Objects/Core/ObjectCoreTestClasses.h"

namespace
{
class ObjectCorePPtr : public ObjectCoreTest
{
};

std::vector<int> s_Reads;

// A persistent manager stand-in: loads file ids 100 and 102 as TestThing and TestAsset.
Object* ReadFromFakeFile(int id)
{
    // Recorded before the id is judged, so a failed load counts too: 104 gives null and still
    // appears in s_Reads.
    s_Reads.push_back(id);
    int classID = id == 100 ? 4 : id == 102 ? 28 : -1;
    if (classID < 0)
        return nullptr;
    // The object is produced under the requested id, which is why the next lookup of 100 finds it
    // without a second read.
    Object* object = Object::Produce(classID, id, kMemBaseObject, kCreateObjectDefault);
    object->SetIsPersistent(true);
    return object;
}

void InstallFakeFile()
{
    PersistentManagerHooks hooks;
    hooks.readObject = ReadFromFakeFile;
    SetPersistentManagerHooks(hooks);
    s_Reads.clear();
}

TEST_F(ObjectCorePPtr, ResolvesByInstanceIdAndChecksTheClass)
{
    TestDerivedThing* derived = Make<TestDerivedThing>();
    TestAsset* asset = Make<TestAsset>();

    PPtr<TestThing> asBase(derived);
    EXPECT_EQ(asBase.GetInstanceID(), derived->GetInstanceID());
    EXPECT_EQ(asBase.Get(), derived);
    EXPECT_EQ(static_cast<TestThing*>(PPtr<TestDerivedThing>(derived)), derived);
    EXPECT_EQ(PPtr<Object>::FromInstanceID(asset->GetInstanceID()).Get(), asset);
    EXPECT_EQ(PPtr<NamedObject>::FromInstanceID(asset->GetInstanceID())->GetName(), std::string(""));

    // A reference whose target has another class answers null rather than a mistyped pointer.
    EXPECT_EQ(PPtr<TestThing>::FromInstanceID(asset->GetInstanceID()).Get(), nullptr);
    // The class check works in one direction: a TestDerivedThing passes as a TestThing, but a
    // plain TestThing is no TestDerivedThing.
    EXPECT_EQ(PPtr<TestDerivedThing>::FromInstanceID(Make<TestThing>()->GetInstanceID()).Get(), nullptr);
    EXPECT_EQ(PPtr<NamedObject>(nullptr).Get(), nullptr);

    PPtr<TestThing> widened = PPtr<TestDerivedThing>(derived);
    EXPECT_EQ(widened, asBase);
    EXPECT_FALSE(widened.IsNull());
    EXPECT_TRUE(PPtr<TestThing>().IsNull());
}

TEST_F(ObjectCorePPtr, DestroyedTargetsGiveNullAndOnlyFileIdsAreLoaded)
{
    InstallFakeFile();
    TestThing* thing = Make<TestThing>();
    PPtr<TestThing> reference(thing);
    // The reference holds an id, not an address, so it may still be asked after its target is
    // freed.
    DestroySingleObject(thing);
    EXPECT_EQ(reference.Get(), nullptr);
    EXPECT_EQ(PPtr<TestThing>().Get(), nullptr);
    EXPECT_TRUE(s_Reads.empty()); // negative and zero ids never reach the persistent manager

    PPtr<TestThing> fileReference = PPtr<TestThing>::FromInstanceID(100);
    TestThing* loaded = fileReference.Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetInstanceID(), 100);
    EXPECT_EQ(fileReference.Get(), loaded); // second access finds it in the map
    EXPECT_EQ(s_Reads, (std::vector<int>{100}));

    // Loaded, but of the wrong class.
    EXPECT_EQ(PPtr<TestThing>::FromInstanceID(102).Get(), nullptr);
    // Unlike 102, which loads and then fails the class check, 104 already fails in the loader.
    // Both end as null after one read.
    EXPECT_EQ(PPtr<TestThing>::FromInstanceID(104).Get(), nullptr);
    EXPECT_EQ(s_Reads, (std::vector<int>{100, 102, 104}));

    SetPersistentManagerHooks(PersistentManagerHooks());
    // Id 106 has not been requested before, so no object already in the map can hide the missing
    // loader.
    EXPECT_EQ(PPtr<TestThing>::FromInstanceID(106).Get(), nullptr);
    EXPECT_EQ(ReadObjectFromPersistentManager(106), nullptr);
}

TEST_F(ObjectCorePPtr, TypeNameIsBuiltFromTheClassName)
{
    EXPECT_EQ(PPtr<TestThing>::GetTypeString(), "PPtr<TestThing>");
    EXPECT_EQ(PPtr<Object>::GetTypeString(), "PPtr<Object>");
    EXPECT_EQ(PPtr<NamedObject>::GetTypeString(), "PPtr<NamedObject>");
}

TEST_F(ObjectCorePPtr, TaggedReferenceResolvesOnFirstAccessAndKeepsTheResult)
{
    InstallFakeFile();
    TestThing* thing = Make<TestThing>();

    TaggedObjectRef<TestThing> unresolvedNull;
    unresolvedNull.SetUnresolvedInstanceID(0);
    // A tag in the word tells an unresolved id from a resolved pointer: unresolved id 0 reads as
    // 1, and after the first access the word is plain 0.
    EXPECT_EQ(unresolvedNull.GetWord(), 1u);
    EXPECT_EQ(unresolvedNull.GetInstanceID(), 0);
    EXPECT_EQ(unresolvedNull.Get(), nullptr);
    EXPECT_EQ(unresolvedNull.GetWord(), 0u);

    TaggedObjectRef<TestThing> runTime;
    runTime.SetUnresolvedInstanceID(thing->GetInstanceID());
    EXPECT_FALSE(runTime.IsResolved());
    EXPECT_EQ(runTime.GetInstanceID(), thing->GetInstanceID()); // negative ids survive the tag
    EXPECT_EQ(runTime.Get(), thing);
    EXPECT_TRUE(runTime.IsResolved());
    // Once resolved, the word is the bare object address, so the id has to come from the object
    // itself.
    EXPECT_EQ(runTime.GetWord(), reinterpret_cast<uintptr_t>(thing));
    EXPECT_EQ(runTime.GetInstanceID(), thing->GetInstanceID());

    TaggedObjectRef<TestThing> fromFile;
    fromFile = PPtr<TestThing>::FromInstanceID(100);
    EXPECT_TRUE(s_Reads.empty()); // nothing loads before the first access
    ASSERT_NE(fromFile.Get(), nullptr);
    EXPECT_EQ(fromFile->GetInstanceID(), 100);

    // A target that cannot be loaded resolves to 0 once; later accesses do not try again.
    TaggedObjectRef<TestThing> missing;
    missing.SetUnresolvedInstanceID(104);
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_EQ(s_Reads, (std::vector<int>{100, 104}));
    // The id 104 is lost with the failed access; from then on this reference looks the same as a
    // null one.
    EXPECT_EQ(missing.GetInstanceID(), 0);

    TaggedObjectRef<TestThing> direct(thing);
    EXPECT_EQ(direct.Get(), thing);
    EXPECT_EQ(TaggedObjectRef<TestThing>().GetInstanceID(), 0);
}

TEST_F(ObjectCorePPtr, ConversionsWithoutAPersistentManagerGiveZero)
{
    // Starting at -1 makes sure that outputs left unwritten cannot pass for zeros.
    int fileID = -1, pathID = -1;
    InstanceIDToFileAndPathID(-12, &fileID, &pathID);
    EXPECT_EQ(fileID, 0);
    EXPECT_EQ(pathID, 0);
    EXPECT_EQ(FileAndPathIDToInstanceID(0, 5), 0);

    PersistentManagerHooks hooks;
    // The two fakes are not inverses of each other: id 8 becomes file 1, path 4, while file 1,
    // path 4 would become 1008.
    hooks.instanceIDToFileAndPathID = [](int id, int* file, int* path)
    {
        *file = 1;
        *path = id / 2;
    };
    hooks.fileAndPathIDToInstanceID = [](int file, int path) { return file * 1000 + path * 2; };
    SetPersistentManagerHooks(hooks);
    // The fake would answer file 1 here, so a 0 shows that it was not called.
    InstanceIDToFileAndPathID(0, &fileID, &pathID);
    EXPECT_EQ(fileID, 0); // id 0 is (0, 0) without asking
    EXPECT_EQ(pathID, 0);
    InstanceIDToFileAndPathID(8, &fileID, &pathID);
    EXPECT_EQ(fileID, 1);
    EXPECT_EQ(pathID, 4);
    // The fake would give 2 * 1000 + 0 = 2000, so this 0 also comes from the shim itself.
    EXPECT_EQ(FileAndPathIDToInstanceID(2, 0), 0); // path id 0 is null
    EXPECT_EQ(FileAndPathIDToInstanceID(2, 3), 2006);
}
} // namespace
