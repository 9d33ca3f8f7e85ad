/*
 * Feeds short texts to ParseSortingLayerList and checks the entries or the error that come back.
 * Each call gets the text, a file name used as prefix in messages, and two outputs: the layers and
 * the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/GameContent/SortingLayerList.h"

TEST(SortingLayerList, KeepsTheFilesOrderAndGivesDefaultTheZeroIdWhereverItStands)
{
    std::vector<SortingLayerEntry> layers;
    std::string error;
    // One text holds a whole-line comment, leading spaces, a trailing comment, a blank line and a
    // CRLF ending. None of them may reach a name or add an entry.
    ASSERT_TRUE(ParseSortingLayerList("# back to front\n World   # behind\n\nDefault\nEffects\r\nHUD\n", "Layers.list",
                                      layers, error))
        << error;
    ASSERT_EQ(layers.size(), 4u);
    const char* names[] = {"World", "Default", "Effects", "HUD"};
    // Default takes 0 even in second place, and the others count up from 1 in file order without a
    // gap: World 1, Effects 2, HUD 3.
    const uint32_t ids[] = {1, 0, 2, 3};
    for (size_t i = 0; i < layers.size(); ++i)
    {
        EXPECT_EQ(layers[i].name, names[i]);
        EXPECT_EQ(layers[i].uniqueID, ids[i]) << names[i];
        EXPECT_EQ(layers[i].userID, ids[i]) << names[i];
    }
}

TEST(SortingLayerList, RefusesAListARendererCouldNotBeSortedBy)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "Layers.list: no \"Default\" layer"},
        {"HUD\nEffects\n", "Layers.list: no \"Default\" layer"},
        {"Default\nHUD\nEffects\nHUD\n", "Layers.list:4: the layer \"HUD\" is listed twice"},
    };
    for (const Case& c : cases)
    {
        std::vector<SortingLayerEntry> layers;
        std::string error;
        EXPECT_FALSE(ParseSortingLayerList(c.text, "Layers.list", layers, error)) << c.text;
        // Only the start of the message is compared, so the parser may add advice after it.
        EXPECT_EQ(error.compare(0, std::string(c.error).size(), c.error), 0) << error;
    }
}
