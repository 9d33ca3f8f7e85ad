// The occlusion kit over a baked two-room level: room A (x 0..10) and room B (x 10..20) joined by a
// door in their shared wall, with a crate in each room.
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include <gtest/gtest.h>

#include "Platform/OcclusionKit/OcclusionBaker.h"
#include "Platform/OcclusionKit/OcclusionData.h"
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionShadowQuery.h"
#include "Platform/OcclusionKit/OcclusionVisibility.h"

namespace
{
MinMaxAABB Box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return MinMaxAABB(Vector3f(x0, y0, z0), Vector3f(x1, y1, z1));
}

OcclusionBakeInput TwoRooms()
{
    OcclusionBakeInput input;
    input.cells = {Box(0, 0, 0, 10, 4, 10), Box(10, 0, 0, 20, 4, 10)};
    // The door box spans x 9.9 to 10.1, across the wall at x = 10, so it overlaps both cells and
    // the bake links them. The 2 after the box is the gate's user id, as the 0 and 1 below are
    // those of the crates.
    input.portals = {{Box(9.9f, 0, 4, 10.1f, 3, 6), 2}};
    input.objects = {{Box(2, 0, 4, 4, 2, 6), 0}, {Box(14, 0, 4, 16, 2, 6), 1}};
    return input;
}

// Holds loaded data, a query built over it, a result sized for it and a camera in room A. Tests
// change the camera or the gates and then call Query().
class OcclusionKit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const std::vector<uint8_t> bytes = BakeOcclusionData(TwoRooms());
        m_Data = LoadOcclusionData(bytes.data(), bytes.size());
        ASSERT_NE(m_Data, nullptr);
        m_Block = ::operator new(OcclusionQuery::kBlockSize);
        // The query is built in a raw block of kBlockSize bytes, so its destructor has to be
        // called by hand before the block is freed.
        m_Query = new (m_Block) OcclusionQuery(*m_Data);
        m_Visibility.Reserve(*m_Data);
        // Room for two indices, one for each crate of the level.
        m_Visibility.SetObjectOutput(m_Indices, 2);
        m_Camera.position = Vector3f(5, 1.5f, 5);
    }
    void TearDown() override
    {
        // If loading fails, the assertion in SetUp returns early and TearDown still runs, with no
        // query to destroy. Otherwise the query goes first, then its block, then the data it was
        // built over.
        if (m_Query)
            m_Query->~OcclusionQuery();
        ::operator delete(m_Block);
        FreeOcclusionData(m_Data);
    }
    // The visible object indices, in order.
    std::vector<int> Query()
    {
        EXPECT_EQ(m_Query->QueryPortalVisibility(kOcclusionQueryObjects, m_Visibility, m_Camera), kOcclusionQueryOK);
        // The count can be larger than the output array, so it is capped at 2 before it serves as
        // the end of the range.
        return std::vector<int>(m_Indices, m_Indices + std::min(m_Visibility.GetObjectCount(), 2));
    }

    OcclusionData* m_Data = nullptr;
    void* m_Block = nullptr;
    OcclusionQuery* m_Query = nullptr;
    OcclusionVisibility m_Visibility;
    OcclusionCamera m_Camera;
    int m_Indices[2] = {};
    // The gate states, handed to the query by address: a later write here changes the next query
    // without another SetGateStates call. With 0 the door is shut, with 1 it is open.
    uint32_t m_Gates = 0;
};
} // namespace

TEST_F(OcclusionKit, BakedDataKeepsItsItemsAndWritesBackTheBytesItCameFrom)
{
    ASSERT_EQ(GetOcclusionObjectCount(*m_Data), 2);
    ASSERT_EQ(GetOcclusionGateCount(*m_Data), 1);
    EXPECT_EQ(GetOcclusionObjectUserId(*m_Data, 1), 1);
    EXPECT_EQ(GetOcclusionGateUserId(*m_Data, 0), 2);
    EXPECT_EQ(m_Data->gates[0].cells[0], 0);
    EXPECT_EQ(m_Data->gates[0].cells[1], 1) << "the door touches both rooms";
    EXPECT_EQ(m_Data->objects[1].cells, std::vector<int32_t>{1});
    EXPECT_FALSE(IsOcclusionDataOutdated(*m_Data));
    const std::vector<uint8_t> bytes = BakeOcclusionData(TwoRooms());
    // The sizes must match before the comparison below, which would otherwise read past the
    // shorter buffer. Equality also needs the bake to give the same bytes for the same input each
    // time.
    ASSERT_EQ(GetOcclusionDataSerializedSize(*m_Data), bytes.size());
    EXPECT_EQ(std::memcmp(GetOcclusionDataBytes(*m_Data), bytes.data(), bytes.size()), 0);
}

TEST(OcclusionKitLoad, OutdatedDataLoadsWithoutContentAndWritesBackAsItCame)
{
    OcclusionBakeInput input = TwoRooms();
    // An older version is not a load error: the loader returns an object with no items but with
    // its original size. Callers therefore have to ask IsOcclusionDataOutdated, as a null check
    // does not tell them. A newer version, by contrast, is refused in the next test.
    input.version = 1;
    const std::vector<uint8_t> bytes = BakeOcclusionData(input);
    OcclusionData* data = LoadOcclusionData(bytes.data(), bytes.size());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(IsOcclusionDataOutdated(*data));
    EXPECT_EQ(GetOcclusionDataSerializedSize(*data), bytes.size());
    EXPECT_EQ(GetOcclusionObjectCount(*data), 0);
    FreeOcclusionData(data);
}

TEST(OcclusionKitLoad, BytesThatAreNotSoundDataLoadNothingAndSayWhy)
{
    const std::vector<uint8_t> good = BakeOcclusionData(TwoRooms());
    // Takes the bytes by value, so each case damages its own copy and the good data stays intact
    // for the next one.
    auto word = [](std::vector<uint8_t> bytes, size_t at, uint32_t value)
    {
        std::memcpy(&bytes[at], &value, 4);
        return bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    uint32_t nanWord;
    std::memcpy(&nanWord, &nan, 4);
    // The offsets in the table rest on the baked layout: a 24-byte header, then two cells of 24
    // bytes each, so the first gate starts at byte 24 + 48 = 72. The word at 76 is one of its cell
    // indices, and 7 is out of range with two cells.
    const size_t firstGate = 24 + 2 * 24;
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not occlusion data"},
        {"other magic", word(good, 0, 0x41424344), "not occlusion data"},
        {"newer version", word(good, 4, kOcclusionDataVersion + 1), "occlusion data of a newer version"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 4), "occlusion data of the wrong size"},
        {"huge count", word(good, 8, 0x40000000), "occlusion data of the wrong size"},
        {"gate to a missing cell", word(good, firstGate + 4, 7), "damaged occlusion data"},
        {"cell corner not a number", word(good, 24, nanWord), "damaged occlusion data"},
        {"object cell out of range", word(good, good.size() - 4, 9), "damaged occlusion data"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        OcclusionData* data = LoadOcclusionData(c.bytes.data(), c.bytes.size(), &error);
        EXPECT_EQ(data, nullptr) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
        // In a passing case this gets null; if a case wrongly loads, the data is still freed.
        FreeOcclusionData(data);
    }
}

TEST_F(OcclusionKit, AClosedDoorHidesTheFarRoomAndAnOpenOneShowsIt)
{
    m_Query->SetGateStates(&m_Gates);
    EXPECT_EQ(Query(), std::vector<int>{0});
    EXPECT_FALSE(m_Visibility.IsCellVisible(1));
    // No second SetGateStates is needed, since the query reads the word through the pointer it was
    // given.
    m_Gates = 1;
    EXPECT_EQ(Query(), (std::vector<int>{0, 1}));
    m_Query->SetGateStates(nullptr);
    EXPECT_EQ(Query(), (std::vector<int>{0, 1})) << "without gate states every gate is open";
}

TEST_F(OcclusionKit, ADoorOutOfViewHidesTheFarRoomAndAViewFromOutsideHidesNothing)
{
    // Looking away from the door: only x <= 7 is in front of the view.
    m_Camera.planes[0] = Plane{Vector3f(-1, 0, 0), 7};
    // Puts the plane above into use. The door's nearest x gives -9.9 + 7 = -2.9, behind the plane,
    // while the crate at x 2..4 gives at least 3. The door is open here, so it is the view that
    // hides room B.
    m_Camera.planeCount = 1;
    EXPECT_EQ(Query(), std::vector<int>{0});
    m_Camera.planeCount = 0;
    m_Camera.position = Vector3f(5, 50, 5);
    // The door is shut for this query, so the far crate can't be listed because of an open gate;
    // it is there because the camera, at height 50, is in neither cell.
    m_Query->SetGateStates(&m_Gates);
    EXPECT_EQ(Query(), (std::vector<int>{0, 1})) << "above the level, no cell hides anything";
}

TEST_F(OcclusionKit, ACountBeyondTheCapacityIsReportedButNotWritten)
{
    // A marker that no query writes, to show whether the second slot was touched. The door is open
    // by default, so both crates are visible and the count of 2 exceeds the capacity of 1 set
    // below.
    m_Indices[1] = -7;
    m_Visibility.SetObjectOutput(m_Indices, 1);
    Query();
    EXPECT_EQ(m_Visibility.GetObjectCount(), 2);
    EXPECT_EQ(m_Indices[0], 0);
    EXPECT_EQ(m_Indices[1], -7);
}

TEST_F(OcclusionKit, AQueryFailsForACameraThatIsNotFiniteOrAResultNotSizedForTheData)
{
    m_Camera.position.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(m_Query->QueryPortalVisibility(kOcclusionQueryObjects, m_Visibility, m_Camera), kOcclusionQueryFailed);
    EXPECT_FALSE(m_Visibility.IsValid());
    EXPECT_TRUE(m_Visibility.IsBoxVisible(Vector3f(14, 0, 4), Vector3f(16, 2, 6))) << "a failed query hides nothing";
    // The camera is made valid again so that the next failure can come from nothing but the
    // result, which never had Reserve called for this data.
    m_Camera.position = Vector3f(5, 1.5f, 5);
    OcclusionVisibility unsized;
    EXPECT_EQ(m_Query->QueryPortalVisibility(0, unsized, m_Camera), kOcclusionQueryFailed);
}

TEST_F(OcclusionKit, BoxesAndSpheresAreTestedAgainstTheCellsTheCameraSees)
{
    // With the door shut the camera sees room A alone, and the expected values below rest on that.
    m_Query->SetGateStates(&m_Gates);
    Query();
    const struct
    {
        MinMaxAABB box;
        bool visible;
    } boxes[] = {
        {Box(1, 0, 1, 2, 1, 2), true},    // in the camera's room
        {Box(12, 0, 1, 13, 1, 2), false}, // in the far room
        {Box(9, 0, 1, 11, 1, 2), true},   // through the wall: touches the camera's room
        {Box(30, 0, 1, 31, 1, 2), true},  // outside the level
    };
    for (const auto& c : boxes)
        EXPECT_EQ(m_Visibility.IsBoxVisible(c.box.m_Min, c.box.m_Max), c.visible) << c.box.m_Min.x;

    // The first sphere reaches from x = 15 down to 13 and stays in the far room. The third has the
    // same centre but radius 6, reaches x = 9 and so crosses the wall at 10.
    const Sphere spheres[] = {{Vector3f(15, 1, 5), 2}, {Vector3f(5, 1, 5), 1}, {Vector3f(15, 1, 5), 6}};
    int kept[3];
    ASSERT_EQ(m_Visibility.FilterVisibleSpheres(spheres, 3, kept), 2);
    EXPECT_EQ(kept[0], 1);
    EXPECT_EQ(kept[1], 2) << "a light in the far room whose range reaches through the wall";
}

TEST_F(OcclusionKit, ShadowCastersCountWhenTheirShadowCanFallIntoWhatTheCameraSees)
{
    m_Query->SetGateStates(&m_Gates);
    Query();
    // A dynamic box in the far room, and one in the camera's room that the camera sees.
    const Vector3f boxes[] = {Vector3f(17, 0, 4), Vector3f(18, 1, 5), Vector3f(6, 0, 4), Vector3f(7, 1, 5)};
    // Indexes the boxes above as pairs of corners: box 1, at x 6..7, is the one the camera sees.
    const int receivers[] = {1};
    OcclusionShadowSetup setup;
    setup.data = m_Data;
    setup.camera = &m_Visibility;
    setup.boxes = boxes;
    setup.boxCount = 2;
    setup.visibleReceivers = receivers;
    setup.receiverCount = 1;
    // Each case builds its query in this same storage, so the previous one must be destroyed at
    // the end of the loop body first.
    alignas(16) static unsigned char workspace[OcclusionShadowQuery::kWorkspaceSize];
    const struct
    {
        Vector3f direction;
        std::vector<int> statics, boxes;
    } cases[] = {
        {Vector3f(-1, 0, 0), {0, 1}, {0, 1}}, // light travelling towards the camera's room
        {Vector3f(1, 0, 0), {0}, {1}},        // away from it: the far room's shadows stay there
        {Vector3f(0, 0, 0), {0, 1}, {0, 1}},  // no direction: nothing is ruled out
    };
    for (const auto& c : cases)
    {
        setup.lightDirection = c.direction;
        OcclusionShadowQuery* query = new (workspace) OcclusionShadowQuery(setup);
        int statics[2] = {}, found[2] = {};
        // For light along -x, the crate at x 14..16 and the box at 17..18 throw shadows through
        // room A, so both count. Along +x their shadows move further from x = 10, which leaves
        // crate 0 and box 1.
        const int staticCount = query->FindStaticCasters(statics, 2);
        const int boxCount = query->FindBoxCasters(found, 2);
        EXPECT_EQ(std::vector<int>(statics, statics + staticCount), c.statics) << c.direction.x;
        EXPECT_EQ(std::vector<int>(found, found + boxCount), c.boxes) << c.direction.x;
        query->~OcclusionShadowQuery();
    }
}
