/*
 * Covers the tag and layer tables, the sorting layers and the serialized form of the tag manager.
 * Input is assembled byte by byte with a small builder and read into a manager bound to its
 * context slot; the free lookup functions are then queried, or the manager is written back and
 * compared with freshly built bytes. The tables are global and start out empty, so names resolve
 * only after the defaults are registered or a manager has been read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Managers/Tags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Objects/Managers/ManagerTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Builds the serialized form of a tag manager the way a build writes it.
class TagBytes
{
  public:
    // Least significant byte first: 20000 (0x4E20) becomes 20 4E 00 00. The builder returns itself
    // so that calls can be chained in field order.
    TagBytes& Int(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    // The length excludes the padding: "Enemy" takes 4 bytes of length, 5 of text and 3 zeros.
    // Padding to the total size works because everything written before ends on a multiple of
    // four.
    TagBytes& String(const std::string& text)
    {
        Int(static_cast<uint32_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        while (m_Bytes.size() % 4)
            m_Bytes.push_back(0);
        return *this;
    }
    TagBytes& Strings(const std::vector<std::string>& texts)
    {
        Int(static_cast<uint32_t>(texts.size()));
        for (const std::string& text : texts)
            String(text);
        return *this;
    }
    // Layer names 0 to 31; unnamed ones empty.
    TagBytes& Layers(const std::vector<std::pair<int, std::string>>& named)
    {
        // All 32 names are written without a count, as layers are separate fields and not an
        // array. If a layer is given twice, the later name wins.
        for (int layer = 0; layer < kLayerCount; ++layer)
        {
            std::string name;
            for (const auto& entry : named)
                if (entry.first == layer)
                    name = entry.second;
            String(name);
        }
        return *this;
    }
    // The field order name, user id, unique id is part of the format; swapping two of them would
    // still parse but mix up the ids.
    TagBytes& Sorting(const std::vector<SortingLayerEntry>& entries)
    {
        Int(static_cast<uint32_t>(entries.size()));
        for (const SortingLayerEntry& entry : entries)
            String(entry.name).Int(entry.userID).Int(entry.uniqueID);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

  private:
    std::vector<uint8_t> m_Bytes;
};

SortingLayerEntry Entry(const char* name, uint32_t userID, uint32_t uniqueID)
{
    SortingLayerEntry entry;
    entry.name = name;
    entry.userID = userID;
    entry.uniqueID = uniqueID;
    return entry;
}

class ManagersTags : public ManagerTest
{
  protected:
    // The sorting layer functions take no manager argument, so the one under test has to sit in
    // the context slot. A later call rebinds the slot; the earlier manager stays alive until
    // teardown.
    TagManager* MakeBoundTagManager()
    {
        TagManager* manager = static_cast<TagManager*>(Make(TagManager::kClassID));
        SetManagerPtrInContext(ManagerContext::kTagManager, manager);
        return manager;
    }
};

TEST_F(ManagersTags, BuiltinTagsAndLayersResolveBothWays)
{
    // Until defaults are registered nothing resolves.
    ClearTagsAndLayers();
    EXPECT_EQ(TagFromName("Untagged"), -1);
    RegisterDefaultTagsAndLayers();

    const struct
    {
        int id;
        const char* name;
    } tags[] = {{0, "Untagged"},   {1, "Respawn"}, {2, "Finish"},        {3, "EditorOnly"},
                {5, "MainCamera"}, {6, "Player"},  {7, "GameController"}};
    for (const auto& tag : tags)
    {
        EXPECT_EQ(TagFromName(tag.name), tag.id);
        EXPECT_EQ(TagName(tag.id), tag.name);
    }
    // Id 4 is a gap between the builtin tags. An unused id gives an empty name, whereas an unknown
    // name gives -1.
    EXPECT_EQ(TagName(4), "");
    EXPECT_EQ(TagFromName("NoSuchTag"), -1);
    // Lookup is case-sensitive: the builtin tag is "Player".
    EXPECT_EQ(TagFromName("player"), -1);

    const struct
    {
        int layer;
        const char* name;
    } layers[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& layer : layers)
    {
        EXPECT_EQ(LayerFromName(layer.name), layer.layer);
        EXPECT_EQ(LayerName(layer.layer), layer.name);
    }
    // A valid layer without a name gives an empty string, the same result as an index out of
    // range, but that one is also logged.
    EXPECT_EQ(LayerName(3), "");
    EXPECT_EQ(LayerName(31), "");
    EXPECT_EQ(LayerFromName("Nope"), -1);
}

TEST_F(ManagersTags, LayerNameOutOfRangeIsReported)
{
    // Valid layers are 0 to 31, so 32 is the first index past the end.
    for (int layer : {32, 40, -1})
    {
        LogCapture log;
        EXPECT_EQ(LayerName(layer), "");
        EXPECT_TRUE(log.Contains("Layer index out of bounds")) << layer;
    }
}

TEST_F(ManagersTags, RepeatedDefinitionsKeepTheFirstAndAreLogged)
{
    RegisterDefaultTagsAndLayers();
    {
        LogCapture log;
        // The two directions are registered independently. The name keeps its first id, 1, but id
        // 20003 was still free and so receives the name.
        RegisterTag(20003, "Respawn");
        EXPECT_TRUE(log.Contains("Default GameObject Tag: Respawn already registered"));
        EXPECT_FALSE(log.Contains("Tag for name"));
    }
    EXPECT_EQ(TagFromName("Respawn"), 1);
    EXPECT_EQ(TagName(20003), "Respawn");
    {
        LogCapture log;
        // The reverse case: id 6 is taken and keeps "Player", and the message complains about the
        // name for the id.
        RegisterTag(6, "Hero");
        EXPECT_TRUE(log.Contains("Default GameObject Tag for name: Hero already registered"));
    }
    EXPECT_EQ(TagName(6), "Player");
    {
        LogCapture log;
        RegisterLayer(9, "Enemies");
        RegisterLayer(9, "Friends");
        // Layers follow the same rule: layer 10 takes the name "Enemies", while looking the name
        // up still leads to layer 9.
        RegisterLayer(10, "Enemies");
        EXPECT_TRUE(log.Contains("Default GameObject BitMask for name: Friends already registered"));
        EXPECT_TRUE(log.Contains("Default GameObject BitMask: Enemies already registered"));
    }
    EXPECT_EQ(LayerName(9), "Enemies");
    EXPECT_EQ(LayerFromName("Enemies"), 9);
    EXPECT_EQ(LayerName(10), "Enemies");
}

TEST_F(ManagersTags, ReadingFillsTablesAndSortingLayers)
{
    TagManager* manager = MakeBoundTagManager();
    TagBytes bytes;
    // Layer 4 is builtin, so the name stored for it is ignored; 9 and 31 are user layers and take
    // theirs.
    bytes.Strings({"Enemy", "Pickup"})
        .Layers({{4, "Renamed"}, {9, "Enemies"}, {31, "Last"}})
        .Sorting({Entry("Back", 5, 11), Entry("Default", 0, 0), Entry("Front", 7, 13)});
    ReadObjectFromVector(*manager, bytes.Bytes());

    // User tags are numbered from 20000 in the order they are stored.
    EXPECT_EQ(TagFromName("Enemy"), 20000);
    EXPECT_EQ(TagFromName("Pickup"), 20001);
    // The test registers no defaults itself, so reading must have put the builtin names in place.
    EXPECT_EQ(TagFromName("Player"), 6);
    EXPECT_EQ(LayerName(4), "Water");
    EXPECT_EQ(LayerFromName("Renamed"), -1);
    EXPECT_EQ(LayerFromName("Enemies"), 9);
    EXPECT_EQ(LayerName(31), "Last");

    // A layer's value is its distance from the default layer, here at index 1: "Back" is 0 - 1 =
    // -1 and "Front" is 2 - 1 = 1.
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 1);
    EXPECT_EQ(GetSortingLayerName(-1), "Back");
    EXPECT_EQ(GetSortingLayerName(0), "Default");
    // Value 2 means index 3, one past the last layer; -2 below means index -1. Both give an empty
    // result instead of reading outside the list.
    EXPECT_EQ(GetSortingLayerName(2), "");
    EXPECT_EQ(GetSortingLayerUserID(1), 7u);
    EXPECT_EQ(GetSortingLayerUserID(-2), 0u);
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(13), 1);
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(11), -1);
    // An unknown unique id falls back to 0, the default layer's value, so the value alone cannot
    // tell the two apart; IsSortingLayerUniqueIDValid can.
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(99), 0);
    EXPECT_EQ(GetSortingLayerNameFromUniqueID(0), "Default");
    EXPECT_EQ(GetSortingLayerNameFromUniqueID(11), "Back");
    EXPECT_EQ(GetSortingLayerNameFromUniqueID(99), "<unknown layer>");
    EXPECT_EQ(GetSortingLayerUniqueIDFromName("Front"), 13u);
    EXPECT_EQ(GetSortingLayerUniqueIDFromName(""), 0u);
    EXPECT_EQ(GetSortingLayerUniqueIDFromUserID(5), 11u);
    EXPECT_EQ(GetSortingLayerValueFromName("Front"), 1);
    EXPECT_EQ(GetSortingLayerValueFromName("Missing"), 0);
    EXPECT_TRUE(IsSortingLayerUniqueIDValid(0));
    EXPECT_TRUE(IsSortingLayerUniqueIDValid(13));
    EXPECT_FALSE(IsSortingLayerUniqueIDValid(12));
}

TEST_F(ManagersTags, ReadingWithoutDefaultSortingLayerAddsItInFront)
{
    TagManager* manager = MakeBoundTagManager();
    TagBytes bytes;
    // No entry has unique id 0, so the default layer is inserted at index 0 and the stored ones
    // move up by one: "B" ends at index 2, and its value is 2 - 0 = 2.
    bytes.Strings({}).Layers({}).Sorting({Entry("A", 5, 11), Entry("B", 7, 13)});
    ReadObjectFromVector(*manager, bytes.Bytes());

    ASSERT_EQ(manager->GetSortingLayers().size(), 3u);
    EXPECT_EQ(manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager->GetSortingLayers()[0].uniqueID, 0u);
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(13), 2);
}

TEST_F(ManagersTags, WritingAppendsOneEmptyTagUnlessTheListEndsWithOne)
{
    // The last case shows that an empty list also gains the one empty tag, and the second that an
    // existing one is not doubled.
    struct Case
    {
        std::vector<std::string> read;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {{"Enemy", "Pickup"}, {"Enemy", "Pickup", ""}},
        {{"Enemy", ""}, {"Enemy", ""}},
        {{}, {""}},
    };
    for (const Case& c : cases)
    {
        // A new manager for each case, so that tags and sorting layers read earlier cannot leak
        // into the bytes compared.
        TagManager* manager = MakeBoundTagManager();
        const std::vector<SortingLayerEntry> sorting = {Entry("Default", 0, 0), Entry("Top", 3, 21)};
        TagBytes input;
        input.Strings(c.read).Layers({{9, "Enemies"}}).Sorting(sorting);
        // The input leaves the builtin layers unnamed, yet the expected output names them: writing
        // takes layer names from the tables and not from what was read.
        ReadObjectFromVector(*manager, input.Bytes());

        std::vector<uint8_t> written;
        WriteObjectToVector(*manager, written);
        TagBytes expected;
        expected.Strings(c.written)
            .Layers(
                {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {9, "Enemies"}})
            .Sorting(sorting);
        EXPECT_EQ(written, expected.Bytes()) << c.read.size() << " tags read";
    }
}

TEST_F(ManagersTags, TypeTreeNamesEveryField)
{
    TagManager* manager = MakeBoundTagManager();
    TypeTree tree;
    // The tree describes the fields of the class, so nothing has to be read into the manager
    // first.
    GenerateTypeTree(*manager, tree);

    const struct
    {
        const char* path;
        const char* type;
        uint32_t flags;
    } nodes[] = {
        {"tags", "vector", 0x800},
        {"Builtin Layer 0", "string", 0x10},
        {"Builtin Layer 7", "string", 0x10},
        {"User Layer 8", "string", 0},
        {"User Layer 31", "string", 0},
        {"m_SortingLayers", "vector", 0},
        {"m_SortingLayers.Array.data", "SortingLayerEntry", 0},
        {"m_SortingLayers.Array.data.userID", "unsigned int", 0},
    };
    for (const auto& node : nodes)
    {
        const TypeTree* found = FindTypeTreeChild(tree, node.path);
        // Fatal on failure because the pointer is dereferenced in the next checks.
        ASSERT_NE(found, nullptr) << node.path;
        EXPECT_EQ(std::string(found->m_Type.c_str()), node.type) << node.path;
        // The bits in 0xC000 are masked out of the comparison; of the rest, 0x10 is expected on
        // the builtin layers but not on the user layers.
        EXPECT_EQ(found->m_MetaFlag & ~0xC000u, node.flags) << node.path;
    }
    // The tags, 32 separate layer fields and the sorting layers: 1 + 32 + 1.
    EXPECT_EQ(tree.m_Children.size(), 34u);
}
} // namespace
