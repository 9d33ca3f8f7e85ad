/*
 * Checks which script fields are serialized, how each one appears in the type tree, and how the
 * resulting field layout is built once, cached and shared. The first tests read the layout through
 * MakeTypeTree, comparing names, types, sizes and flags node by node. The later ones use a
 * ScopedScriptCache, whose layout starts out unbuilt, so a test controls when a build happens and
 * can count its log messages. One build fills four lists, selected by transfer key, and publishes
 * them together through an atomic pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/ScriptFieldLayoutCache.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Tests/Runtime/Mono/Serialization/ScriptSerializationFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Direct children only, in tree order, so comparing the result checks the order of the fields as
// well.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.emplace_back(child.m_Name.c_str());
    return names;
}

// A missing path is recorded as a failure and answered with an empty node, which lets the table
// tests go on to their next row. The node is static because the function returns a reference to
// it.
const TypeTree& Child(const TypeTree& tree, const char* path)
{
    const TypeTree* node = FindTypeTreeChild(tree, path);
    static const TypeTree kMissing;
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : kMissing;
}

bool Aligned(const TypeTree& tree, const char* path)
{
    return (Child(tree, path).m_MetaFlag & kAlignBytesFlag) != 0;
}
} // namespace

TEST_F(ScriptSerializationTest, ScriptFieldsAcceptanceFollowsVisibilityTypesAndHierarchy)
{
    struct Case
    {
        const char* script;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        // Static, readonly, NonSerialized, private and protected fields, long/uint/short/char fields and
        // arrays of them, delegates, object, nested generic containers and non-serializable classes are
        // left out; a list of shorts and a reference to the own engine class stay.
        {"Refusals", {"serializedPrivate", "shortList", "selfReference"}},
        {"PrivateHolder", {"hidden"}},
        {"DerivedScript", {"baseValue", "derivedValue"}},
        {"EmptyScript", {}},
        // A class field of its own class is left out; a cycle through another class is cut by depth.
        {"CycleScript", {"root", "own"}},
    };
    for (const Case& c : cases)
    {
        ScriptingObject* instance = NewInstance(ScriptClass(c.script));
        LogCapture capture;
        TypeTree tree = MakeTypeTree(instance);
        EXPECT_EQ(ChildNames(tree), c.fields) << c.script;
    }
    LogCapture capture;
    TypeTree own = MakeTypeTree(NewInstance(ScriptClass("CycleScript")));
    // Only the plain value is left: the field that has its own class as type is gone from the
    // nested node.
    EXPECT_EQ(ChildNames(Child(own, "own")), std::vector<std::string>{"value"});

    // The loop above has already made a tree for this class. The capture began after it, so the
    // one message counted comes from this call.
    MakeTypeTree(NewInstance(ScriptClass("Refusals")));
    EXPECT_EQ(capture.CountContaining("Unsupported enum type 'SerializationFixtures.ShortMode' used for field "
                                      "'shortEnum' in class 'Refusals'"),
              1u)
        << capture.All();
}

TEST_F(ScriptSerializationTest, ScriptFieldsTypeTreeNodesFollowTheEngineTypes)
{
    ScriptingObject* instance = NewInstance(ScriptClass("AllKinds"));
    TypeTree tree = MakeTypeTree(instance);
    // A size of -1 marks a node whose length depends on its content, and it spreads upwards:
    // "inner" holds a string and is -1, while "pair" has only fixed fields and is 8.
    struct Case
    {
        const char* path;
        const char* type;
        int byteSize;
        int version;
        uint32_t metaFlags; // all must be set
        bool aligned;
    };
    const uint32_t field = 0x800, boolean = 0x900, flow = kTransferUsingFlowMappingStyle;
    // Alignment is the part that is easiest to break. A one-byte field is aligned itself, but as
    // an array element it is not, and the array is aligned instead. For "sbytes" only the vector
    // node carries the flag, whereas for "flags" both the vector and its Array do. Also note that
    // both colours are called ColorRGBA and are told apart by version and size: version 1 with 16
    // bytes, version 2 with 4.
    const Case cases[] = {
        {"flag", "UInt8", 1, 1, boolean, true},
        {"b", "UInt8", 1, 1, field, true},
        {"sb", "SInt8", 1, 1, field, true},
        {"i", "int", 4, 1, field, false},
        {"d", "double", 8, 1, field, false},
        {"s", "string", -1, 1, field, false},
        {"s.Array", "Array", -1, 1, kHideInEditorMask, true},
        {"s.Array.data", "char", 1, 1, 0, false},
        {"v2", "Vector2f", 8, 1, field | flow, false},
        {"v3", "Vector3f", 12, 1, field | flow, false},
        {"q.w", "float", 4, 1, 0, false},
        {"r", "Rectf", 16, 2, field, false},
        {"r.height", "float", 4, 1, 0, false},
        {"m", "Matrix4x4f", 64, 1, field, false},
        {"m.e12", "float", 4, 1, 0, false},
        {"bounds", "AABB", 24, 1, field, false},
        {"bounds.m_Extent", "Vector3f", 12, 1, flow, false},
        {"c", "ColorRGBA", 16, 1, field | flow, false},
        {"c.a", "float", 4, 1, kHideInEditorMask, false},
        {"c32", "ColorRGBA", 4, 2, field, false},
        {"c32.rgba", "unsigned int", 4, 1, kHideInEditorMask, false},
        {"mask", "BitField", 4, 2, field, false},
        {"mask.m_Bits", "unsigned int", 4, 1, 0x400001, false},
        {"intEnum", "int", 4, 1, field, false},
        {"byteEnum", "UInt8", 1, 1, field, true},
        {"target", "PPtr<$GameObject>", 8, 1, field, false},
        {"target.m_PathID", "int", 4, 1, kHideInEditorMask, false},
        {"inner", "Inner", -1, 1, field, false},
        {"inner.target", "PPtr<$GameObject>", 8, 1, field, false},
        {"pair", "Pair", 8, 1, field, false},
        {"flags", "vector", -1, 1, boolean, true},
        {"flags.Array", "Array", -1, 1, 0, true},
        {"flags.Array.data", "UInt8", 1, 1, 0, false},
        {"bytes.Array", "Array", -1, 1, 0, true},
        {"sbytes", "vector", -1, 1, field, true},
        {"sbytes.Array", "Array", -1, 1, 0, false},
        {"ints", "vector", -1, 1, field, false},
        {"strings.Array.data", "string", -1, 1, 0, false},
        {"strings.Array.data.Array", "Array", -1, 1, kHideInEditorMask, true},
        {"matrices.Array.data", "Matrix4x4f", 64, 1, 0, false},
        {"colors32.Array.data", "ColorRGBA", 4, 2, 0, false},
        {"targets.Array.data", "PPtr<$GameObject>", 8, 1, 0, false},
        {"inners", "Inner", -1, 1, field, false},
        {"inners.Array.data", "Generic Mono", -1, 1, 0, false},
        {"inners.Array.data.label", "string", -1, 1, field, false},
        {"pairs.Array.data.b", "float", 4, 1, field, false},
        {"shorts", "vector", -1, 1, field, true},
        {"shorts.Array.data", "SInt16", 2, 1, 0, false},
        {"chars.Array.data", "UInt16", 2, 1, 0, false},
        {"ulongs.Array.data", "UInt64", 8, 1, 0, false},
        {"innerList.Array.data.value", "int", 4, 1, field, false},
    };
    for (const Case& c : cases)
    {
        const TypeTree& node = Child(tree, c.path);
        EXPECT_STREQ(node.m_Type.c_str(), c.type) << c.path;
        EXPECT_EQ(node.m_ByteSize, c.byteSize) << c.path;
        EXPECT_EQ(node.m_Version, c.version) << c.path;
        // Checks that the listed flags are present and lets others pass, so a mask of 0 checks
        // nothing. Alignment is compared exactly in the next check, in both directions.
        EXPECT_EQ(node.m_MetaFlag & c.metaFlags, c.metaFlags) << c.path;
        EXPECT_EQ(Aligned(tree, c.path), c.aligned) << c.path;
    }
    // Index 4 follows the four entries of row 0. Column order would put e01 there instead.
    EXPECT_EQ(ChildNames(Child(tree, "m"))[4], "e10") << "row by row";
    TypeTree references = MakeTypeTree(NewInstance(ScriptClass("References")));
    // References declared by a script carry a $ before the class name. Those inside a native
    // value, such as a GUIStyle's texture, do not.
    EXPECT_STREQ(Child(references, "texture").m_Type.c_str(), "PPtr<$Texture2D>");
}

TEST_F(ScriptSerializationTest, ScriptFieldsDepthLimitIsReportedOncePerBuild)
{
    const char* message = "Serialization depth limit exceeded at 'SerializationFixtures::CycleB'. There may be an "
                          "object composition cycle in one or more of your serialized classes.";
    ScriptingClass* klass = ScriptClass("CycleScript");
    ScriptingObject* instance = NewInstance(klass);
    {
        // An unbuilt cache forces a new build here, whatever earlier tests did with this class.
        ScopedScriptCache fresh(klass);
        LogCapture capture;
        TypeTree tree = MakeTypeTree(instance, &fresh.cache);
        // Once, although the build fills four lists that each run into the same cycle.
        EXPECT_EQ(capture.CountContaining(message), 1u) << capture.All();
        // Eight levels of class fields (depths 0 to 7) are followed.
        const TypeTree& deepest = Child(tree, "root.next.back.next.back.next.back.next");
        // "root" is depth 0 and the last "next" depth 7. The "back" field inside it would be depth
        // 8, so it is dropped and the node has no children left.
        EXPECT_EQ(ChildNames(deepest), std::vector<std::string>{});
        Write(instance, &fresh.cache);
        // Write and Read use other lists than the type tree did. All were built together, so
        // neither call starts a build or logs again.
        Read(Write(instance, &fresh.cache), instance, &fresh.cache);
        EXPECT_EQ(capture.CountContaining(message), 1u) << "the published cache is reused";
    }
    {
        // The layout belongs to the cache and not to the script class, so a second cache for the
        // same class builds and reports anew.
        ScopedScriptCache again(klass);
        LogCapture capture;
        Write(instance, &again.cache);
        EXPECT_EQ(capture.CountContaining(message), 1u) << "a new build reports again";
    }
    {
        // An array of serializable classes starts its own count: once more in each of the four lists.
        ScopedScriptCache arrays(ScriptClass("CycleArrayScript"));
        LogCapture capture;
        Write(NewInstance(ScriptClass("CycleArrayScript")), &arrays.cache);
        // One report for the build itself plus one for the array in each of the four lists: 1 + 4
        // = 5.
        EXPECT_EQ(capture.CountContaining("Serialization depth limit exceeded"), 5u) << capture.All();
    }
}

TEST_F(ScriptSerializationTest, ScriptFieldsLayoutCacheKeepsOnlyReferenceFieldsInRemapList)
{
    struct Case
    {
        const char* script;
        size_t remapCommands;
    };
    // References: single, wrongType, many, listed, the nested class holding a reference (with its one
    // sub-command) and texture; plain values are left out.
    const Case cases[] = {{"References", 7}, {"OnlyText", 0}, {"EmptyScript", 0}, {"CallbackScript", 2}};
    for (const Case& c : cases)
    {
        ScopedScriptCache fresh(ScriptClass(c.script));
        bool depthReported = false;
        // Key 3 selects the remap list, but the call builds all four, as the count below shows.
        const ScriptFieldLayoutCache::Entry* remap =
            ScriptFieldLayoutCache::GetOrBuild(&fresh.cache, ScriptTransferKey(3), depthReported);
        // A script without references still has an entry, of size 0. Null is kept for a missing
        // cache or an unknown key.
        ASSERT_NE(remap, nullptr);
        // For References this is six fields plus the one sub-command of the nested class: 6 + 1 =
        // 7.
        EXPECT_EQ(remap->size, c.remapCommands) << c.script;
        const ScriptFieldLayoutCache* published = fresh.cache.fieldLayoutCache.load();
        ASSERT_NE(published, nullptr);
        EXPECT_EQ(published->count, 4);
        // The transfer kind alone is not enough: a key must match in full, so the remap kind with
        // 0 as its second part finds nothing.
        EXPECT_EQ(ScriptFieldLayoutCache::Find(published, TransferCommandKey{kTransferKindRemap, 0}), nullptr);
    }
    bool unused = false;
    // With no cache there is nowhere to publish, so the result is null and nothing is built.
    EXPECT_EQ(ScriptFieldLayoutCache::GetOrBuild(nullptr, ScriptTransferKey(0), unused), nullptr);
}

// Run under ThreadSanitizer: both builders race to publish; one block wins and both use it.
TEST_F(ScriptSerializationTest, ScriptFieldsLayoutPublicationFromTwoThreadsIsSafe)
{
    ScriptingDomain* domain = Scripting::GetCurrentDomain();
    // Threads can only race for the first publication, so each round needs a new cache.
    for (int round = 0; round < 8; ++round)
    {
        ScopedScriptCache fresh(ScriptClass("AllKinds"));
        const ScriptFieldLayoutCache::Entry* seen[2] = {nullptr, nullptr};
        auto build = [&](int index)
        {
            // Each thread must be attached to the scripting runtime before it looks at script
            // classes, and detached before it ends. The domain is fetched on the test thread and
            // passed in.
            ScriptingThread* thread = Scripting::AttachCurrentThread(domain);
            bool depthReported = false;
            // The threads ask for different keys, 0 and 1, and each writes only its own element of
            // seen. The flag is local to the thread, so the cache is all they share.
            seen[index] = ScriptFieldLayoutCache::GetOrBuild(&fresh.cache, ScriptTransferKey(index), depthReported);
            Scripting::DetachThread(thread);
        };
        std::thread first(build, 0), second(build, 1);
        first.join();
        // Both joins come before seen is read, which makes the threads' writes visible here.
        second.join();
        const ScriptFieldLayoutCache* published = fresh.cache.fieldLayoutCache.load();
        ASSERT_NE(published, nullptr);
        // Comparing addresses proves that both threads got entries of the one published block. A
        // thread that lost the race and returned its own block would fail here even with equal
        // content.
        EXPECT_EQ(seen[0], &published->entries[0]);
        EXPECT_EQ(seen[1], &published->entries[1]);
        // AllKinds has many fields, so a short list would mean that a thread saw a layout before
        // it was complete.
        EXPECT_GT(seen[0]->size, 40u);
    }
}
