/*
 * Checks what becomes of object references when whole objects are written, read, described by a
 * type tree, remapped, copied and collected. The tests fill SerializeTestHolder objects, run an
 * operation on them and compare instance ids, names or raw words afterwards. FromInstanceID lets a
 * test use a reference without making an object behind it. Hooks that a test installs are shared
 * state, which the fixture's TearDown clears again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Objects/Serialize/SerializeObjectTestClasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// TEST_F names the suite after its fixture class, so this empty subclass gives these tests a suite
// of their own.
class SerializeObjectTransfer : public SerializeObjectTest
{
};

int32_t WordAt(const std::vector<uint8_t>& bytes, size_t position)
{
    // Copied with memcpy because position need not be aligned for an int32_t; position + 4 must
    // lie within bytes.
    int32_t value;
    std::memcpy(&value, bytes.data() + position, 4);
    return value;
}

TEST_F(SerializeObjectTransfer, ObjectRoundTripsThroughABuffer)
{
    SerializeTestHolder* source = Make<SerializeTestHolder>();
    SerializeTestOther* target = Make<SerializeTestOther>();
    source->SetName("holder");
    source->m_Owner = PPtr<Object>(target);
    source->m_Value = -42;
    source->m_Strong = PPtr<Object>(target);
    source->m_Weak = PPtr<Object>::FromInstanceID(12345678);
    // A reference to itself, a null and another object: the null must keep its slot so that the
    // list still has three entries.
    source->m_List = {PPtr<Object>(source), PPtr<Object>(), PPtr<Object>(target)};
    source->m_Tagged = target;
    source->m_Text = "some text";

    std::vector<uint8_t> bytes;
    LogCapture log;
    WriteObjectToVector(*source, bytes);
    // "m_Name" (4 + 6 + 2 padding) comes first, then the owner as (instance id, 0).
    EXPECT_EQ(6, WordAt(bytes, 0));
    EXPECT_EQ(target->GetInstanceID(), WordAt(bytes, 12));
    EXPECT_EQ(0, WordAt(bytes, 16));

    SerializeTestHolder* copy = Make<SerializeTestHolder>();
    ReadObjectFromVector(*copy, bytes);
    EXPECT_EQ(0u, log.Count()) << log.All();
    EXPECT_STREQ("holder", copy->GetName());
    EXPECT_EQ(source->m_Owner, copy->m_Owner);
    EXPECT_EQ(-42, copy->m_Value);
    EXPECT_EQ(source->m_Strong, copy->m_Strong);
    EXPECT_EQ(12345678, copy->m_Weak.GetInstanceID());
    EXPECT_EQ(source->m_List, copy->m_List);
    EXPECT_EQ("some text", copy->m_Text);
    // A tagged reference reads back unresolved and resolves on first use.
    EXPECT_FALSE(copy->m_Tagged.IsResolved());
    EXPECT_EQ(target->GetInstanceID(), copy->m_Tagged.GetInstanceID());
    EXPECT_EQ(target, copy->m_Tagged.Get());
    EXPECT_TRUE(copy->m_Tagged.IsResolved());
}

// A stand-in for the persistent manager: instance id 2n is path id n of external file 1.
void ToFileAndPath(int instanceID, int* fileID, int* pathID)
{
    // Ids of 0 or below leave both outputs as the caller set them. Halving drops the lowest bit,
    // so only even positive ids survive the round trip: 10020 becomes (1, 5010) and returns as
    // 10020, but 7 would return as 6.
    if (instanceID > 0)
    {
        *fileID = 1;
        *pathID = instanceID / 2;
    }
}
int FromFileAndPath(int fileID, int pathID)
{
    // Another file id, such as the 0 of a null reference, gives instance id 0, which reads as
    // null.
    return fileID == 1 ? pathID * 2 : 0;
}

TEST_F(SerializeObjectTransfer, SerializedFileReferencesTravelAsFileAndPathIDs)
{
    PersistentManagerHooks hooks;
    hooks.instanceIDToFileAndPathID = ToFileAndPath;
    hooks.fileAndPathIDToInstanceID = FromFileAndPath;
    SetPersistentManagerHooks(hooks);

    SerializeTestHolder* source = Make<SerializeTestHolder>();
    source->m_Owner = PPtr<Object>::FromInstanceID(10020);
    // A run-time object the manager does not know is written as (0, 0) and reads back as null.
    source->m_Strong = PPtr<Object>::FromInstanceID(-40);
    source->m_Tagged = PPtr<Object>::FromInstanceID(10030);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes, kReadWriteFromSerializedFile);
    // The name is empty here, so its length fills bytes 0 to 3 and the owner starts at 4: file id
    // first, then 10020 / 2.
    EXPECT_EQ(1, WordAt(bytes, 4));
    EXPECT_EQ(5010, WordAt(bytes, 8));

    SerializeTestHolder* copy = Make<SerializeTestHolder>();
    // With a non-null start value, the null checked below must come from the read and cannot be
    // left over.
    copy->m_Strong = PPtr<Object>::FromInstanceID(8);
    ReadObjectFromVector(*copy, bytes, kReadWriteFromSerializedFile);
    EXPECT_EQ(10020, copy->m_Owner.GetInstanceID());
    EXPECT_TRUE(copy->m_Strong.IsNull());
    EXPECT_EQ(10030, copy->m_Tagged.GetInstanceID());
    EXPECT_FALSE(copy->m_Tagged.IsResolved());

    // Without hooks nothing converts: every reference reads as null.
    SetPersistentManagerHooks(PersistentManagerHooks());
    ReadObjectFromVector(*copy, bytes, kReadWriteFromSerializedFile);
    EXPECT_TRUE(copy->m_Owner.IsNull());
    EXPECT_EQ(1u, copy->m_Tagged.GetWord());
}

TEST_F(SerializeObjectTransfer, TypeTreeOfAnObjectWalksTheBaseFirst)
{
    SerializeTestHolder* holder = Make<SerializeTestHolder>();
    TypeTree tree;
    GenerateTypeTree(*holder, tree);
    EXPECT_STREQ("Base", tree.m_Name.c_str());
    EXPECT_STREQ("SerializeTestHolder", tree.m_Type.c_str());
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name.c_str());
    // m_Name belongs to NamedObject and leads because Transfer calls Super first. awakeModes is
    // absent because Transfer does not mention it.
    EXPECT_EQ((std::vector<std::string>{"m_Name", "m_Owner", "m_Value", "m_Strong", "m_Weak", "m_List", "m_Tagged",
                                        "m_Text"}),
              names);

    const TypeTree* strong = FindTypeTreeChild(tree, "m_Strong");
    EXPECT_STREQ("PPtr<Object>", strong->m_Type.c_str());
    // Size in the stream: two 4-byte ids, whatever a PPtr takes in memory.
    EXPECT_EQ(8, strong->m_ByteSize);
    ASSERT_EQ(2u, strong->m_Children.size());
    for (const TypeTree& id : strong->m_Children)
    {
        EXPECT_STREQ("int", id.m_Type.c_str());
        EXPECT_EQ(4, id.m_ByteSize);
        EXPECT_NE(0u, id.m_MetaFlag & kHideInEditorMask);
    }
    EXPECT_STREQ("m_FileID", strong->m_Children.front().m_Name.c_str());
    EXPECT_STREQ("m_PathID", strong->m_Children.back().m_Name.c_str());
    EXPECT_NE(0u, strong->m_MetaFlag & kStrongPPtrMask);
    EXPECT_STREQ("PPtr<Object>", FindTypeTreeChild(tree, "m_List.Array.data")->m_Type.c_str());
    EXPECT_STREQ("PPtr<Object>", FindTypeTreeChild(tree, "m_Tagged")->m_Type.c_str());
    // m_ByteOffset is the field's distance from the start of the object in memory, not its place
    // in the stream.
    EXPECT_EQ(static_cast<int>(reinterpret_cast<uint8_t*>(&holder->m_Value) - reinterpret_cast<uint8_t*>(holder)),
              FindTypeTreeChild(tree, "m_Value")->m_ByteOffset);

    TypeTree copyTree;
    GenerateTypeTree(*holder, copyTree, kIgnoreGameObjectLink);
    EXPECT_EQ(nullptr, FindTypeTreeChild(copyTree, "m_Owner"));
}

// Replaces ids from a table and records what it saw.
class TableFunctor : public GenerateIDFunctor
{
  public:
    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) override
    {
        // Recorded before the lookup, so an id missing from the table is noted too and then
        // returned unchanged.
        seen.emplace_back(instanceID, metaFlags);
        auto found = table.find(instanceID);
        return found == table.end() ? instanceID : found->second;
    }
    std::map<int, int> table;
    std::vector<std::pair<int, TransferMetaFlags>> seen;
};

TEST_F(SerializeObjectTransfer, RemapVisitsEveryReferenceAndWritesBackOnlyWhenAsked)
{
    SerializeTestHolder* holder = Make<SerializeTestHolder>();
    holder->m_Owner = PPtr<Object>::FromInstanceID(2);
    holder->m_Strong = PPtr<Object>::FromInstanceID(4);
    holder->m_Weak = PPtr<Object>::FromInstanceID(6);
    holder->m_List = {PPtr<Object>::FromInstanceID(4), PPtr<Object>::FromInstanceID(8)};
    holder->m_Tagged = PPtr<Object>::FromInstanceID(10);

    // The run without write-back has to come first: it leaves 2, 4, 6, 8 and 10 in place for the
    // second. After a write-back the holder has 102 to 110, which the table does not contain as
    // keys.
    for (bool writeBack : {false, true})
    {
        SCOPED_TRACE(writeBack);
        TableFunctor functor;
        functor.table = {{2, 102}, {4, 104}, {6, 106}, {8, 108}, {10, 110}};
        RemapPPtrTransfer transfer(kNoTransferFlags, writeBack);
        transfer.SetGenerateIDFunctor(&functor);
        holder->VirtualRedirectTransfer(transfer);
        // The strong flag set for m_Strong and m_List must not outlast those fields.
        EXPECT_EQ(0u, transfer.GetMetaFlags());
        // In the order of Transfer. Id 4 comes twice, as m_Strong and as a list entry, since the
        // walk does not merge repeats, and the flag on m_List reaches each of its elements.
        const std::vector<std::pair<int, TransferMetaFlags>> expected = {
            {2, 0}, {4, kStrongPPtrMask}, {6, 0}, {4, kStrongPPtrMask}, {8, kStrongPPtrMask}, {10, 0}};
        if (!writeBack)
        {
            EXPECT_EQ(expected, functor.seen);
            EXPECT_EQ(4, holder->m_Strong.GetInstanceID());
            EXPECT_EQ(10, holder->m_Tagged.GetInstanceID());
        }
        else
        {
            EXPECT_EQ(102, holder->m_Owner.GetInstanceID());
            EXPECT_EQ(104, holder->m_Strong.GetInstanceID());
            EXPECT_EQ(106, holder->m_Weak.GetInstanceID());
            EXPECT_EQ(104, holder->m_List[0].GetInstanceID());
            EXPECT_EQ(108, holder->m_List[1].GetInstanceID());
            EXPECT_EQ(110, holder->m_Tagged.GetInstanceID());
            EXPECT_FALSE(holder->m_Tagged.IsResolved());
        }
    }

    // Copies between live objects leave the owner link out of the remap too.
    TableFunctor functor;
    RemapPPtrTransfer transfer(kIgnoreGameObjectLink, true);
    transfer.SetGenerateIDFunctor(&functor);
    holder->VirtualRedirectTransfer(transfer);
    // This table is empty, so ids stay as the last run left them. The first one seen is m_Strong's
    // 104; with the owner included it would be 102.
    EXPECT_EQ(104, functor.seen.front().first);
}

TEST_F(SerializeObjectTransfer, CopySerializedCopiesFieldsButNotTheOwnerLink)
{
    SerializeTestHolder* source = Make<SerializeTestHolder>();
    SerializeTestHolder* destination = Make<SerializeTestHolder>();
    source->SetName("source");
    source->m_Owner = PPtr<Object>::FromInstanceID(2);
    source->m_Value = 99;
    source->m_Text = "copied";
    source->m_List = {PPtr<Object>::FromInstanceID(4)};
    // Differs from the source's 2, so an owner copied by mistake would show below.
    destination->m_Owner = PPtr<Object>::FromInstanceID(8);

    LogCapture log;
    CopySerialized(*source, *destination);
    EXPECT_EQ(0u, log.Count()) << log.All();
    EXPECT_STREQ("source", destination->GetName());
    EXPECT_EQ(99, destination->m_Value);
    EXPECT_EQ("copied", destination->m_Text);
    EXPECT_EQ(source->m_List, destination->m_List);
    EXPECT_EQ(8, destination->m_Owner.GetInstanceID());
    // A single entry: CopySerialized calls AwakeFromLoad once on the destination, and Make had not
    // called it before.
    EXPECT_EQ((std::vector<int>{kInstantiateOrCreateFromCodeAwakeFromLoad}), destination->awakeModes);
}

TEST_F(SerializeObjectTransfer, CopySerializedRefusesDifferentLayouts)
{
    SerializeTestHolder* holder = Make<SerializeTestHolder>();
    SerializeTestOther* other = Make<SerializeTestOther>();
    holder->SetName("holder");
    other->SetName("other");
    other->m_Speed = 2.5f;
    LogCapture log;
    CopySerialized(*holder, *other);
    EXPECT_EQ(1u, log.CountContaining("Source and Destination Types do not match"));
    // A refused copy leaves even m_Name alone, though both classes share it through NamedObject.
    EXPECT_STREQ("other", other->GetName());
    EXPECT_EQ(2.5f, other->m_Speed);

    SerializeTestScript* one = Make<SerializeTestScript>();
    SerializeTestScript* two = Make<SerializeTestScript>();
    one->m_First = 5;
    // Same class, yet two now transfers m_Second and one does not, so the class id alone cannot
    // tell that the layouts differ.
    two->hasSecondField = true;
    log.Clear();
    CopySerialized(*one, *two);
    EXPECT_EQ(1u, log.CountContaining("Source and Destination Types do not match"));
    EXPECT_EQ(0, two->m_First);
    EXPECT_TRUE(two->awakeModes.empty());

    two->hasSecondField = false;
    log.Clear();
    CopySerialized(*one, *two);
    EXPECT_EQ(0u, log.Count()) << log.All();
    EXPECT_EQ(5, two->m_First);
    EXPECT_EQ((std::vector<int>{kInstantiateOrCreateFromCodeAwakeFromLoad}), two->awakeModes);
}

TEST_F(SerializeObjectTransfer, CollectorFollowsStrongReferencesOnce)
{
    SerializeTestHolder* a = Make<SerializeTestHolder>();
    SerializeTestHolder* b = Make<SerializeTestHolder>();
    SerializeTestHolder* c = Make<SerializeTestHolder>();
    SerializeTestHolder* d = Make<SerializeTestHolder>();
    a->m_Strong = PPtr<Object>(b);
    a->m_Weak = PPtr<Object>(c);
    b->m_Strong = PPtr<Object>(a);
    // b refers back to a and to itself, so the walk must stop at objects already collected. The id
    // -9998 belongs to no object made here, and the result leaves it out.
    b->m_List = {PPtr<Object>(b), PPtr<Object>(d), PPtr<Object>::FromInstanceID(-9998)};
    d->m_Tagged = c;

    std::set<int> ids;
    CollectReferencedObjects(*a, ids);
    // c is missing: a reaches it through m_Weak and d through m_Tagged, and neither field carries
    // kStrongPPtrMask. d comes in through b's m_List, which does.
    EXPECT_EQ((std::set<int>{a->GetInstanceID(), b->GetInstanceID(), d->GetInstanceID()}), ids);

    std::set<int> alone;
    CollectReferencedObjects(*c, alone);
    // The start object is part of the result even when it refers to nothing.
    EXPECT_EQ((std::set<int>{c->GetInstanceID()}), alone);
}
} // namespace
