/*
 * Checks how dtNearbyWalls orders, limits and refills its list of walls. Two tests insert walls by
 * hand, hide a label in the start x and read the labels back through Tags, so order and drops show
 * up as plain numbers. The last test builds a row of three cells and calls CollectWalls on one
 * object several times, changing the filter, range or start polygon in between; what an earlier
 * call left must not survive the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CrowdTestMeshes.h"
#include "Runtime/Navigation/Crowd/NearbyWalls.h"

namespace
{
// Walls tagged by their start x, so the order can be read back.
void Insert(dtNearbyWalls& walls, float distance, float tag)
{
    const float segment[] = {tag, 0, 0, tag, 0, 1};
    walls.InsertWall(distance, segment);
}

std::vector<float> Tags(const dtNearbyWalls& walls)
{
    std::vector<float> tags;
    for (int i = 0; i < walls.count(); ++i)
        tags.push_back(walls.wall(i).start[0]);
    return tags;
}

TEST(NearbyWallsTest, KeepsTheEightNearestInOrder)
{
    dtNearbyWalls walls;
    // Farthest first, so each new wall goes to the front and shifts the ones already held.
    for (int i = 8; i >= 1; --i)
        Insert(walls, static_cast<float>(i), static_cast<float>(i));
    EXPECT_EQ(Tags(walls), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    Insert(walls, 9.0f, 9.0f); // farther than all: dropped
    EXPECT_EQ(Tags(walls), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    Insert(walls, 0.5f, 50.0f); // nearer: the farthest falls off
    EXPECT_EQ(Tags(walls), (std::vector<float>{50, 1, 2, 3, 4, 5, 6, 7}));
    Insert(walls, 7.0f, 70.0f); // equal to the last of a full list: dropped
    EXPECT_EQ(Tags(walls).back(), 7.0f);
    EXPECT_EQ(walls.count(), kMaxNearbyWalls);
}

TEST(NearbyWallsTest, AnEqualDistanceGoesBeforeExceptAfterTheLast)
{
    dtNearbyWalls walls;
    Insert(walls, 1.0f, 1.0f);
    Insert(walls, 2.0f, 2.0f);
    Insert(walls, 3.0f, 3.0f);
    // Ties with an entry in the middle and goes before it: 1, 20, 2, 3.
    Insert(walls, 2.0f, 20.0f);
    // Ties with the last entry while there is still room, so it is appended after 3.
    Insert(walls, 3.0f, 30.0f);
    EXPECT_EQ(Tags(walls), (std::vector<float>{1, 20, 2, 3, 30}));
}

class WallCollectionTest : public CrowdMeshTest
{
};

TEST_F(WallCollectionTest, PortalsIntoExcludedPolygonsAreWalls)
{
    GridTileSpec spec = CrowdRows(3, 1);
    spec.cellFlags = {1, 1, 2};
    build({spec});
    const float pos[] = {0.5f, 0, 0.5f};
    const auto hasWallAtX = [](const dtNearbyWalls& walls, float x)
    {
        for (int i = 0; i < walls.count(); ++i)
            if (walls.wall(i).start[0] == x && walls.wall(i).end[0] == x)
                return true;
        return false;
    };
    dtNearbyWalls walls;
    filter.includeMask = 1;
    walls.CollectWalls(poly(0), pos, 5.0f, m_Query, &filter);
    EXPECT_FLOAT_EQ(walls.centre()[0], 0.5f);
    EXPECT_TRUE(hasWallAtX(walls, 0.0f));
    EXPECT_FALSE(hasWallAtX(walls, 1.0f)); // the portal to an allowed polygon
    EXPECT_TRUE(hasWallAtX(walls, 2.0f));  // the portal to the excluded cell
    for (int i = 1; i < walls.count(); ++i)
        EXPECT_LE(walls.wall(i - 1).distance, walls.wall(i).distance);

    // Mask 3 also admits flag 2, so the edge at x = 2 turns from a wall into a portal.
    filter.includeMask = 3;
    walls.CollectWalls(poly(0), pos, 5.0f, m_Query, &filter);
    EXPECT_FALSE(hasWallAtX(walls, 2.0f));

    // Out of range: only walls within range² count.
    walls.CollectWalls(poly(0), pos, 0.4f, m_Query, &filter);
    // From the centre of a unit cell the nearest edge is 0.5 away, beyond 0.4.
    EXPECT_EQ(walls.count(), 0);

    walls.CollectWalls(0, pos, 5.0f, m_Query, &filter);
    EXPECT_EQ(walls.count(), 0);
    // A null polygon empties the list and moves the centre to the largest float.
    EXPECT_EQ(walls.centre()[0], 3.4028235e38f);
}
} // namespace
