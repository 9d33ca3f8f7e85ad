// The draw order of replacement-shader items.
#include "Runtime/CameraRendering/ReplacementRendering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Packs the order into the high half of the word and the layer into the low half, going through
// uint16_t so that a negative layer does not spill into the order: layer -1 with order 5 gives
// 0x0005FFFF.
ReplacementItem Item(int layer, int order, int sub, float distance, uint16_t custom)
{
    ReplacementItem item;
    item.sortingWord = int32_t((uint32_t(uint16_t(order)) << 16) | uint16_t(layer));
    item.subShaderIndex = sub;
    item.sortDistance = distance;
    item.customSortOrder = custom;
    return item;
}
} // namespace

TEST(ReplacementOrder, LayerOrderSubshaderDistanceCustom)
{
    struct Case
    {
        const char* name;
        ReplacementItem first, second;
    };
    // In the first two cases the winner would lose on subshader and distance, so a key compared
    // too early shows up. Layer -1 with order 5 must precede 0, although its whole word is larger.
    const Case cases[] = {
        {"sorting layer, signed", Item(-1, 5, 3, -100, 0), Item(0, 0, 0, 0, 0)},
        {"order in layer, signed", Item(0, -2, 3, -100, 0), Item(0, 1, 0, 0, 0)},
        // Whatever the distances: the lower subshader draws first.
        {"subshader before distance", Item(0, 0, 0, -50, 0), Item(0, 0, 1, -1, 0)},
        {"nearer first", Item(0, 0, 1, -1, 0), Item(0, 0, 1, -5, 0)},
        {"custom order descending", Item(0, 0, 1, -1, 9), Item(0, 0, 1, -1, 2)},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(ReplacementItemLess(c.first, c.second)) << c.name;
        // std::sort needs a strict ordering, so the reversed pair must give false.
        EXPECT_FALSE(ReplacementItemLess(c.second, c.first)) << c.name;
    }
    std::vector<ReplacementItem> items = {Item(0, 0, 2, -1, 0), Item(0, 0, 0, -9, 0), Item(0, 0, 1, -3, 0),
                                          Item(0, 0, 0, -2, 0)};
    std::sort(items.begin(), items.end(), ReplacementItemLess);
    EXPECT_EQ(0, items[0].subShaderIndex);
    // Distances are negative, and the larger value is the nearer: -2 comes before -9.
    EXPECT_EQ(-2, items[0].sortDistance);
    EXPECT_EQ(-9, items[1].sortDistance);
    EXPECT_EQ(1, items[2].subShaderIndex);
    EXPECT_EQ(2, items[3].subShaderIndex);
}
