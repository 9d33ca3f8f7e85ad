/*
 * Pins how HashPathToTable fills a table: it returns the path's CRC-32, stores the path under that
 * hash once, and leaves an entry that is already there untouched.
 */
#include <gtest/gtest.h>

#include "Runtime/Animation/HashPathToTable.h"

TEST(HashPathToTable, HashesByCrc32AndRecordsEachPathOnce)
{
    PathHashTable table;
    // 0xCBF43926 is the well-known CRC-32 check value of the digits 1 to 9, so this fixes the
    // exact variant of the hash.
    EXPECT_EQ(0xCBF43926u, HashPathToTable(table, "123456789"));
    EXPECT_EQ(0u, HashPathToTable(table, ""));
    EXPECT_EQ(0xCBF43926u, HashPathToTable(table, "123456789"));
    ASSERT_EQ(2u, table.size());
    EXPECT_EQ("123456789", table[0xCBF43926u]);
    EXPECT_EQ("", table[0u]);
}

TEST(HashPathToTable, AnotherPathWithAStoredHashKeepsTheFirst)
{
    PathHashTable table;
    const uint32_t hash = HashPathToTable(table, "Hips/Spine");
    // Altering the stored text imitates a collision: the hash is taken, but by a different string.
    table[hash] = "Kept";
    EXPECT_EQ(hash, HashPathToTable(table, "Hips/Spine"));
    EXPECT_EQ("Kept", table[hash]);
    // The hash stops at the first zero byte.
    EXPECT_EQ(hash, HashPathToTable(table, std::string("Hips/Spine\0Chest", 16)));
    EXPECT_EQ(1u, table.size());
}
