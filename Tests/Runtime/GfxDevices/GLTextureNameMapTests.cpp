/*
 * Fills a texture ID map with a thousand entries and checks replacing, erasing, clearing and the
 * refusal of two reserved IDs; a missing ID reads as 0.
 */
#include "Runtime/GfxDevices/GLTextureNameMap.h"

#include <gtest/gtest.h>

TEST(GLTextureNameMap, SetReplacesEraseForgetsAndMarkersAreRefused)
{
    GLTextureNameMap map;
    for (TextureID id = 1; id <= 1000; ++id)
        map.Set(id, uintptr_t(id) * 3);
    map.Set(7, 99);
    map.Erase(8);
    EXPECT_EQ(99u, map.Find(7));
    EXPECT_EQ(0u, map.Find(8));
    EXPECT_EQ(3000u, map.Find(1000));
    EXPECT_EQ(0u, map.Find(1001));
    // The map's own empty and deleted markers would corrupt the table if stored.
    map.Set(-1, 5);
    map.Set(-2, 6);
    map.Erase(-1);
    EXPECT_EQ(0u, map.Find(-1));
    EXPECT_EQ(0u, map.Find(-2));
    // -3 is the nearest negative ID that is an ordinary key.
    map.Set(-3, 4);
    EXPECT_EQ(4u, map.Find(-3));
    map.Clear();
    EXPECT_EQ(0u, map.Find(7));
}
