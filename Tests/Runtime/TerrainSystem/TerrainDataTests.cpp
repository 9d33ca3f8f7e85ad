/*
 * Checks how a terrain asset is stored, how a stored one is loaded and whom the data tells of
 * changes. The layout is pinned twice: Describe turns type tree nodes into text, and Bytes builds
 * by hand the stream that WriteObjectToVector has to produce. The read tests damage such a stream,
 * pass it to ReadObjectFromVector and then call AwakeFromLoad, as some checks belong to the read
 * and some to the load hook. Messages to users gather in the static list
 * TerrainChangeProbe::s_Received, which a test clears before the step it watches.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/TerrainSystem/TerrainChangedFlags.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "TerrainTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// name:type:size:flags in hex, the version when not 1, then the children.
std::string Describe(const TypeTree& node)
{
    char flags[16];
    std::snprintf(flags, sizeof(flags), "%x", node.m_MetaFlag);
    std::string text = std::string(node.m_Name.c_str()) + ":" + node.m_Type.c_str() + ":" +
                       std::to_string(node.m_ByteSize) + ":" + flags;
    if (node.m_Version != 1)
        text += ":v" + std::to_string(node.m_Version);
    if (!node.m_Children.empty())
    {
        text += "(";
        bool first = true;
        for (const TypeTree& child : node.m_Children)
        {
            // The child brings its own children along, so one text compare covers the names,
            // types, sizes, flags and order of a whole subtree.
            text += (first ? "" : " ") + Describe(child);
            first = false;
        }
        text += ")";
    }
    return text;
}

// Little-endian stream bytes as the layout lays them out.
struct Bytes
{
    std::vector<uint8_t> data;
    void Int(int32_t value) { Raw(&value, 4); }
    void Float(float value) { Raw(&value, 4); }
    void Byte(uint8_t value) { data.push_back(value); }
    void Short(int16_t value) { Raw(&value, 2); }
    // Pads with zeros to a multiple of four counted from the start of the stream: 7 bytes become
    // 8, and 8 stay 8.
    void Align()
    {
        while (data.size() % 4)
            data.push_back(0);
    }
    // Copies the bytes as they lie in memory and adds no padding; callers put Align where the
    // layout has it.
    void Raw(const void* source, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(source);
        data.insert(data.end(), bytes, bytes + size);
    }
    // A null reference: file id 0 and path id 0, eight bytes together.
    void Reference() { Int(0), Int(0); }
    void Floats(std::initializer_list<float> values)
    {
        for (float value : values)
            Float(value);
    }
};
} // namespace

class TerrainDatas : public TerrainTest
{
};

// Field order is checked by name, at the root and in the detail prototype, because the stream
// holds values without names.
TEST_F(TerrainDatas, TheTypeTreeFollowsTheSerializedLayout)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    TypeTree tree;
    GenerateTypeTree(data, tree);
    // A wrong count ends the test here, before the loop can index past the four names.
    ASSERT_EQ(tree.m_Children.size(), 4u);
    const char* const roots[] = {"m_Name", "m_SplatDatabase", "m_DetailDatabase", "m_Heightmap"};
    size_t i = 0;
    for (const TypeTree& child : tree.m_Children)
        EXPECT_EQ(std::string(child.m_Name.c_str()), roots[i++]);

    // Four bytes each for file id and path id. Two references and two Vector2f give a
    // SplatPrototype its 32 bytes: 8 + 8 + 8 + 8.
    const char* const ref = ":PPtr<Texture2D>:8:1(m_FileID:int:4:1 m_PathID:int:4:1)";
    struct Case
    {
        const char* path;
        std::string description;
    } cases[] = {
        {"m_SplatDatabase.m_Splats.Array.data",
         std::string("data:SplatPrototype:32:1(texture") + ref + " normalMap" + ref +
             " tileSize:Vector2f:8:200001(x:float:4:200001 y:float:4:200001)"
             " tileOffset:Vector2f:8:200001(x:float:4:200001 y:float:4:200001))"},
        {"m_SplatDatabase.m_AlphamapResolution", "m_AlphamapResolution:int:4:1"},
        // Four plain floats, no math-type flags; the father's flag 1 travels down.
        {"m_DetailDatabase.m_DetailPrototypes.Array.data.healthyColor",
         "healthyColor:ColorRGBA:16:1(r:float:4:1 g:float:4:1 b:float:4:1 a:float:4:1)"},
        {"m_DetailDatabase.WavingGrassTint",
         "WavingGrassTint:ColorRGBA:16:1(r:float:4:1 g:float:4:1 b:float:4:1 a:float:4:1)"},
        // One 32-bit word under the same type name.
        {"m_DetailDatabase.m_TreeInstances.Array.data.color", "color:ColorRGBA:4:1(rgba:unsigned int:4:1)"},
        // The "Array" node of each patch byte list carries the align mark.
        {"m_DetailDatabase.m_Patches.Array.data.layerIndices",
         "layerIndices:vector:-1:8001(Array:Array:-1:4001(size:int:4:1 data:UInt8:1:1))"},
        {"m_DetailDatabase.m_Patches.Array.data.bounds",
         "bounds:AABB:24:1(m_Center:Vector3f:12:200001(x:float:4:200001 y:float:4:200001 z:float:4:200001) "
         "m_Extent:Vector3f:12:200001(x:float:4:200001 y:float:4:200001 z:float:4:200001))"},
        {"m_DetailDatabase.m_TreePrototypes.Array.data",
         "data:TreePrototype:12:1(prefab:PPtr<GameObject>:8:1(m_FileID:int:4:1 m_PathID:int:4:1) "
         "bendFactor:float:4:1)"},
        // The field itself carries the align mark here.
        {"m_Heightmap.m_Heights", "m_Heights:vector:-1:4001(Array:Array:-1:1(size:int:4:1 data:SInt16:2:1))"},
        {"m_Heightmap.m_DefaultPhysicMaterial",
         "m_DefaultPhysicMaterial:PPtr<PhysicMaterial>:8:1(m_FileID:int:4:1 m_PathID:int:4:1)"},
    };
    for (const Case& c : cases)
    {
        const TypeTree* node = FindTypeTreeChild(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(Describe(*node), c.description) << c.path;
    }
    const TypeTree* prototype = FindTypeTreeChild(tree, "m_DetailDatabase.m_DetailPrototypes.Array.data");
    ASSERT_NE(prototype, nullptr);
    // Describe would show this as ":v2".
    EXPECT_EQ(prototype->m_Version, 2);
    const char* const prototypeFields[] = {
        "prototype",  "prototypeTexture", "minWidth", "maxWidth",       "minHeight",  "maxHeight",       "noiseSpread",
        "bendFactor", "healthyColor",     "dryColor", "lightmapFactor", "renderMode", "usePrototypeMesh"};
    i = 0;
    for (const TypeTree& child : prototype->m_Children)
        EXPECT_EQ(std::string(child.m_Name.c_str()), prototypeFields[i++]);
}

// A whole asset, byte by byte: one splat, one 3-layer patch of 8 x 8 samples, one tree, and a 33 x 33
// heightmap whose 1089 samples need two bytes of padding.
TEST_F(TerrainDatas, TheStreamFollowsTheLayoutWithItsAlignment)
{
    // 33 samples a side make 32 steps, so this size is stored as the scale 2, 10, 1: 64 / 32, the
    // full height, 32 / 32.
    TerrainData& data = MakeData(33, Vector3f(64, 10, 32));
    data.SetName("Hill");
    data.GetSplatDatabase().GetSplatPrototypes().resize(1);
    DetailPatch patch;
    patch.layerIndices = {0, 1, 2};
    // Three layers of 64 samples. The value 7 is no layer number used here, so mixed-up lists show
    // in the bytes.
    patch.numberOfObjects.assign(3 * 64, 7);
    data.GetDetailDatabase().GetPatches().push_back(patch);
    TreeInstance tree;
    tree.color = ColorRGBA32(1, 2, 3, 4);
    tree.index = 5;
    // The tree goes in through the tree database, yet it is streamed inside the detail database.
    data.GetTreeDatabase().GetInstances().push_back(tree);

    std::vector<uint8_t> written;
    WriteObjectToVector(data, written);

    Bytes expected;
    expected.Int(4);
    expected.Raw("Hill", 4);
    // Splat database.
    expected.Int(1);
    // Texture and normal map, both null; then tile size 15 x 15 and tile offset 0.
    expected.Reference(), expected.Reference();
    expected.Floats({15, 15, 0, 0});
    expected.Int(0);
    expected.Int(512), expected.Int(512);
    // Detail database: the patch's 4 + 3 layer bytes pad to 8, its 4 + 192 counts need nothing.
    expected.Int(1);
    expected.Floats({0, 0, 0, 0, 0, 0});
    expected.Int(3), expected.Byte(0), expected.Byte(1), expected.Byte(2), expected.Byte(0);
    expected.Int(192);
    for (int k = 0; k < 192; ++k)
        expected.Byte(7);
    expected.Int(0);                        // prototypes
    // The patch was pushed straight into the list, so the grid's count is still 0; writing does
    // not match the two.
    expected.Int(0), expected.Int(0);       // patch count and samples
    expected.Int(0);                        // random rotations
    expected.Floats({0.7f, 0.6f, 0.5f, 0}); // waving grass tint, as a new database has it
    expected.Floats({0.5f, 0.5f, 0.5f});    // strength, amount, speed
    expected.Int(1);                        // trees
    expected.Floats({0, 0, 0, 0, 0});       // position, width and height scale
    // Red is the lowest byte of the color word, so 1, 2, 3, 4 become 0x04030201. The last number
    // is the tree's index.
    expected.Int(0x04030201), expected.Int(0), expected.Int(5);
    expected.Int(0); // tree prototypes
    expected.Int(0); // atlas textures
    // Heightmap.
    expected.Int(33 * 33);
    for (int k = 0; k < 33 * 33; ++k)
        expected.Short(0);
    expected.Align();
    // Two by two patches and one above them are five: one float for each in this list, two in the
    // next.
    expected.Int(5);
    for (int k = 0; k < 5; ++k)
        expected.Float(0);
    expected.Int(10);
    for (int k = 0; k < 10; ++k)
        expected.Float(0);
    expected.Reference();
    expected.Int(33), expected.Int(33), expected.Int(1);
    expected.Floats({2, 10, 1});
    EXPECT_EQ(written, expected.data);
}

TEST_F(TerrainDatas, AReadShrinksListsAndCheckedSizesMakeABrokenMapFlat)
{
    TerrainData& source = MakeData(33, Vector3f(32, 10, 32));
    // Half height everywhere, so a stored sample read by mistake would give something other than
    // the 0 expected below.
    FillHeights(source, [](int, int) { return 0.5f; });
    source.GetSplatDatabase().GetSplatPrototypes().resize(1);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(source, bytes);

    TerrainData& target = MakeData(65, Vector3f(32, 10, 32));
    target.GetSplatDatabase().GetSplatPrototypes().resize(3);
    ReadObjectFromVector(target, bytes);
    // The lists are replaced, not added to: the target's three splats become one and its width of
    // 65 becomes 33.
    EXPECT_EQ(target.GetSplatDatabase().GetSplatPrototypes().size(), 1u);
    EXPECT_EQ(target.GetHeightmap().GetWidth(), 33);

    // "m_Width" and "m_Height" (before "m_Levels" and the scale's 12 bytes) say 65 while 33 x 33
    // samples precede them.
    const int32_t sixtyFive = 65;
    // From the end come 12 bytes of scale, 4 of levels, 4 of height and 4 of width: the width
    // starts at 24 bytes before the end, the height at 20.
    std::memcpy(&bytes[bytes.size() - 12 - 12], &sixtyFive, 4);
    std::memcpy(&bytes[bytes.size() - 12 - 8], &sixtyFive, 4);
    ReadObjectFromVector(target, bytes);
    // Until the load hook makes it flat, a map whose sizes disagree reads none of its samples.
    EXPECT_EQ(target.GetHeightmap().GetInterpolatedHeight(0.5f, 0.5f), 0.0f);
    // The far corner of a 65 x 65 map is sample 4224, beyond the 1089 stored.
    EXPECT_EQ(target.GetHeightmap().GetInterpolatedHeight(1, 1), 0.0f);
    LogCapture log;
    target.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_TRUE(log.Contains("do not match its width and levels; it is made flat."));
    const Heightmap& heightmap = target.GetHeightmap();
    EXPECT_EQ(heightmap.GetWidth(), 65);
    EXPECT_EQ(heightmap.GetLevels(), 2);
    // 64 steps in patches of 16 give 4 x 4, then 2 x 2, then 1: 21 patches on levels 0 to 2.
    EXPECT_EQ(heightmap.GetPatchCount(), 21);
    EXPECT_EQ(heightmap.GetHeight(64, 64), 0.0f);
}

TEST_F(TerrainDatas, UsersAreKeptOnceAndToldOfLoadsAndDestruction)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    Norvo::GameObject& user = MakeListener("User");
    EXPECT_TRUE(data.AddUser(&user));
    EXPECT_FALSE(data.AddUser(&user));
    EXPECT_TRUE(data.HasUser(&user));
    EXPECT_FALSE(data.HasUser(nullptr));

    TerrainChangeProbe::s_Received.clear();
    data.AwakeFromLoad(kDidLoadFromDisk);
    // Once from the tree prototypes' refresh, once for the load itself.
    EXPECT_EQ(TerrainChangeProbe::s_Received, (std::vector<int>{FlushRenderers, FlushRenderers}));

    TerrainChangeProbe::s_Received.clear();
    data.GetHeightmap().SetResolution(65);
    EXPECT_EQ(TerrainChangeProbe::s_Received, (std::vector<int>{HeightmapChanged}));

    EXPECT_EQ(data.RemoveUser(&user), 1);
    EXPECT_EQ(data.RemoveUser(&user), 0);
    TerrainChangeProbe::s_Received.clear();
    // Registered again because destruction is told to the users still on the list. `data` is gone
    // after the next call.
    data.AddUser(&user);
    DestroySingleObject(&data);
    EXPECT_EQ(TerrainChangeProbe::s_Received, (std::vector<int>{DataDestroyed}));
}

TEST_F(TerrainDatas, WithoutUsersNothingIsSent)
{
    TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
    // Able to hear but not added as a user, so a message sent to all listeners would fail the
    // test.
    MakeListener("Bystander");
    TerrainChangeProbe::s_Received.clear();
    data.AwakeFromLoad(kDidLoadFromDisk);
    DestroySingleObject(&data);
    EXPECT_TRUE(TerrainChangeProbe::s_Received.empty());
}

namespace
{
// The number of counts is given apart from the layers, so a patch whose two lists disagree can be
// stored.
struct StoredPatch
{
    std::vector<uint8_t> layers;
    size_t counts;
};

// A whole stored terrain named "Hill": no layers or prototypes, the given resolutions and detail grid, an
// empty heightmap.
std::vector<uint8_t> StoredTerrain(int alphamapResolution, int baseMapResolution,
                                   const std::vector<StoredPatch>& patches, int patchCount, int patchSamples)
{
    // Values go in unchecked, in the order the stream test above expects, so a caller can store
    // what the setters would refuse.
    Bytes b;
    b.Int(4), b.Raw("Hill", 4);
    b.Int(0), b.Int(0), b.Int(alphamapResolution), b.Int(baseMapResolution);
    b.Int(int32_t(patches.size()));
    for (const StoredPatch& patch : patches)
    {
        b.Floats({0, 0, 0, 0, 0, 0});
        b.Int(int32_t(patch.layers.size()));
        for (uint8_t layer : patch.layers)
            b.Byte(layer);
        b.Align();
        b.Int(int32_t(patch.counts));
        for (size_t k = 0; k < patch.counts; ++k)
            b.Byte(1);
        b.Align();
    }
    b.Int(0);
    // patchCount is one side of the grid: 2 goes with four stored patches.
    b.Int(patchCount), b.Int(patchSamples);
    b.Int(0);
    b.Floats({0.7f, 0.6f, 0.5f, 0, 0.5f, 0.5f, 0.5f});
    b.Int(0), b.Int(0), b.Int(0);
    // Align adds nothing here, as the parts before it all end on a multiple of four.
    b.Int(0), b.Align(), b.Int(0), b.Int(0), b.Reference(), b.Int(0), b.Int(0), b.Int(0), b.Floats({1, 1, 1});
    return b.data;
}
} // namespace

// The ranges the setters keep (resolutions 16..2048, patch count 0..10000 matching the stored patches,
// samples 8..1000, counts of layers x samples² per patch) hold for a read too: one error, and the data
// loads and draws its base map.
TEST_F(TerrainDatas, DamagedStoredValuesAreCheckedOnReadWithOneErrorEach)
{
    // Two layers of 8 x 8 samples need 128 counts, and four patches fill a grid of 2 x 2.
    const std::vector<StoredPatch> grid(4, StoredPatch{{0, 1}, 2 * 64});
    const std::vector<StoredPatch> sixtyFour(64, StoredPatch{{}, 0});
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error; // null: none
        // -1 in layersOfPatch0 marks cases with dropped details, where there is no patch 0 to look
        // at.
        int alphamap, baseMap, patchCount, layersOfPatch0;
    };
    // Resolutions move to the nearer end of their range: 100000 to 2048, -5 to 16. A bad grid is
    // dropped whole instead: a count of 3 wants 9 patches and finds 4. In the last case patch 0
    // has 127 counts for 128 and patch 3 has 128 for 192, so those two are emptied and the grid
    // stays.
    const Case cases[] = {
        {"sound", StoredTerrain(64, 32, grid, 2, 8), nullptr, 64, 32, 2, 2},
        {"base map 100000", StoredTerrain(64, 100000, grid, 2, 8), "stored base map resolution 100000 is outside", 64,
         2048, 2, 2},
        {"base map -5", StoredTerrain(64, -5, grid, 2, 8), "stored base map resolution -5 is outside", 64, 16, 2, 2},
        {"base map 0", StoredTerrain(64, 0, grid, 2, 8), "stored base map resolution 0 is outside", 64, 16, 2, 2},
        {"alphamap 9", StoredTerrain(9, 32, grid, 2, 8), "stored alphamap resolution 9 is outside", 16, 32, 2, 2},
        {"patch count 9000 over 64 patches", StoredTerrain(64, 32, sixtyFour, 9000, 8), "details are dropped", 64, 32,
         0, -1},
        {"patch count 3 over 4 patches", StoredTerrain(64, 32, grid, 3, 8), "details are dropped", 64, 32, 0, -1},
        {"patch count -1", StoredTerrain(64, 32, {}, -1, 8), "details are dropped", 64, 32, 0, -1},
        {"patch samples 0", StoredTerrain(64, 32, grid, 2, 0), "details are dropped", 64, 32, 0, -1},
        {"patch samples 5000", StoredTerrain(64, 32, grid, 2, 5000), "details are dropped", 64, 32, 0, -1},
        {"patch samples 7", StoredTerrain(64, 32, grid, 2, 7), "details are dropped", 64, 32, 0, -1},
        {"counts short of the layers",
         StoredTerrain(64, 32, {{{0, 1}, 2 * 64 - 1}, grid[1], grid[2], {{0, 1, 2}, 2 * 64}}, 2, 8),
         "': 2 of its detail patches hold counts that do not match their layers; they are emptied.", 64, 32, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TerrainData& data = MakeData(33, Vector3f(32, 10, 32));
        LogCapture log;
        ReadObjectFromVector(data, c.bytes);
        if (c.error)
        {
            // Two broken patches still make one message.
            EXPECT_EQ(log.Count(), 1u) << log.All();
            EXPECT_TRUE(log.Contains(c.error)) << log.All();
            // The stored name shows here, so it is read before the error is reported.
            EXPECT_TRUE(log.Contains("Terrain data 'Hill': ")) << log.All();
        }
        else
            EXPECT_EQ(log.Count(), 0u) << log.All();
        const SplatDatabase& splats = data.GetSplatDatabase();
        EXPECT_EQ(splats.GetAlphamapResolution(), c.alphamap);
        EXPECT_EQ(splats.GetBaseMapResolution(), c.baseMap);
        DetailDatabase& details = data.GetDetailDatabase();
        EXPECT_EQ(details.GetPatchCount(), c.patchCount);
        // Ends the test before patch 0 of a wrong list is indexed.
        ASSERT_EQ(details.GetPatches().size(), size_t(c.patchCount) * size_t(c.patchCount));
        if (c.layersOfPatch0 >= 0)
        {
            EXPECT_EQ(details.GetPatches()[0].layerIndices.size(), size_t(c.layersOfPatch0));
        }

        log.Clear();
        data.AwakeFromLoad(kDidLoadFromDisk);
        ASSERT_NE(splats.GetBasemap(), nullptr);
        // The load hook draws the base map at the checked size, so a stored 100000 gives 2048.
        EXPECT_EQ(splats.GetBasemap()->GetDataWidth(), c.baseMap);
        DestroySingleObject(&data);
    }
}
