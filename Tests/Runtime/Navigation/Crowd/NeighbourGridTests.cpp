/*
 * Checks how dtNeighbourGrid files ids by bounding box and finds them again. ClearGrid sets the
 * cell sizes and empties the pool, so the tests call it before AddItem; every covered cell then
 * costs one pool entry. QueryItems reports an id once however many cells hold it, up to the
 * caller's limit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Navigation/Crowd/NeighbourGrid.h"

namespace
{
struct GridDeleter
{
    // The grid comes from CreateGrid, so it has to go back through DestroyGrid instead of plain
    // delete.
    void operator()(dtNeighbourGrid* grid) const { dtNeighbourGrid::DestroyGrid(grid); }
};
typedef std::unique_ptr<dtNeighbourGrid, GridDeleter> GridPtr;

TEST(NeighbourGridTest, AnItemIsFiledInEveryCellOfItsBoxAndFoundOnce)
{
    GridPtr grid(dtNeighbourGrid::CreateGrid(64));
    ASSERT_TRUE(grid);
    grid->ClearGrid(1.0f, 1.0f);
    grid->AddItem(7, 0.5f, 0.5f, 2.5f, 1.5f); // cells x 0..2, z 0..1
    EXPECT_EQ(grid->itemCount(), 6);
    uint16_t ids[8];
    ASSERT_EQ(grid->QueryItems(0, 0, 3, 2, ids, 8, 0), 1);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(grid->QueryItems(2.2f, 1.2f, 2.3f, 1.3f, ids, 8, 0), 1); // one cell
    EXPECT_EQ(grid->QueryItems(10, 10, 12, 12, ids, 8, 0), 0);         // outside everything inserted
}

TEST(NeighbourGridTest, AFullPoolDropsTheRestOfAnItem)
{
    GridPtr grid(dtNeighbourGrid::CreateGrid(4));
    grid->ClearGrid(1.0f, 1.0f);
    grid->AddItem(3, 0.5f, 0.5f, 2.5f, 1.5f);
    EXPECT_EQ(grid->itemCount(), 4); // row z 0 whole, then x 0 of row z 1
    uint16_t ids[4];
    EXPECT_EQ(grid->QueryItems(0.1f, 1.1f, 0.2f, 1.2f, ids, 4, 0), 1);
    EXPECT_EQ(grid->QueryItems(2.1f, 1.1f, 2.2f, 1.2f, ids, 4, 0), 0);
    grid->AddItem(4, 0.5f, 0.5f, 0.6f, 0.6f); // nothing left: silently not filed
    EXPECT_EQ(grid->itemCount(), 4);
}

TEST(NeighbourGridTest, QueriesStopAtMaxIdsAndScanFromTheChosenEnd)
{
    GridPtr grid(dtNeighbourGrid::CreateGrid(400));
    grid->ClearGrid(1.0f, 1.0f);
    for (uint16_t i = 0; i < 100; ++i)
        grid->AddItem(i, 0.5f, 0.5f, 1.5f, 0.5f);
    uint16_t ids[100];
    EXPECT_EQ(grid->QueryItems(0, 0, 2, 1, ids, 64, 0), 64);

    grid->ClearGrid(1.0f, 1.0f);
    grid->AddItem(1, 0.5f, 0.5f, 0.5f, 0.5f);
    grid->AddItem(2, 5.5f, 0.5f, 5.5f, 0.5f);
    grid->AddItem(3, 0.5f, 5.5f, 0.5f, 5.5f);
    struct
    {
        int flags;
        uint16_t first;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}};
    // With room for one id, the result shows where the scan began: flag 1 starts at the high x
    // end, flag 2 at the high z end.
    for (const auto& c : cases)
    {
        ASSERT_EQ(grid->QueryItems(0, 0, 6, 6, ids, 1, c.flags), 1);
        EXPECT_EQ(ids[0], c.first) << c.flags;
    }
}

TEST(NeighbourGridTest, CellSizesComeFromTheClear)
{
    GridPtr grid(dtNeighbourGrid::CreateGrid(16));
    grid->ClearGrid(4.0f, 2.0f);
    grid->AddItem(1, 0.5f, 0.5f, 3.5f, 1.5f); // one cell of 4 x 2
    EXPECT_EQ(grid->itemCount(), 1);
    grid->AddItem(2, -0.5f, 0.5f, 0.5f, 2.5f); // x -1..0, z 0..1
    // Cells are found by rounding down: -0.5 / 4 gives -1, not 0, so 2 x 2 cells join the one
    // already filed.
    EXPECT_EQ(grid->itemCount(), 5);
}
} // namespace
