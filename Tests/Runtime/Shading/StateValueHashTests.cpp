/*
 * Checks that values are read from a sheet by property ID and hashed as one run of floats in the
 * order of the ID list.
 */
#include "Runtime/Shading/StateValueHash.h"

#include "Runtime/Foundation/Utility/MurmurHash2.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/Shading/ShadingTest.h"

using ShaderKit::HashStateValues;

using StateValueHashTest = ShadingTest;

TEST_F(StateValueHashTest, HashFollowsTheValuesInListOrder)
{
    SheetRef sheet;
    const int32_t a = GetPropertyID("_A");
    const int32_t b = GetPropertyID("_B");
    sheet->SetFloat(a, 1.0f);
    sheet->SetFloat(b, 2.0f);
    // An empty list gives 0.
    EXPECT_EQ(0u, HashStateValues({}, *sheet));

    const float expected[] = {1.0f, 2.0f};
    const uint32_t ab = HashStateValues({a, b}, *sheet);
    // The two floats are hashed as 8 adjacent bytes, so a change of seed, order or layout would
    // show here.
    EXPECT_EQ(MurmurHash2(expected, sizeof(expected), 0x9747b28c), ab);
    EXPECT_NE(ab, HashStateValues({b, a}, *sheet));
    sheet->SetFloat(b, 3.0f);
    EXPECT_NE(ab, HashStateValues({a, b}, *sheet));
}

TEST_F(StateValueHashTest, LongListsHashLikeShortOnes)
{
    SheetRef sheet;
    std::vector<int32_t> ids;
    std::vector<float> values;
    for (int i = 0; i < 600; ++i) // past the stack buffer
    {
        ids.push_back(GetPropertyID(("_P" + std::to_string(i)).c_str()));
        values.push_back(float(i));
        sheet->SetFloat(ids.back(), float(i));
    }
    // The 600 values make 2400 bytes, and the longer path must still hash them in one piece.
    EXPECT_EQ(MurmurHash2(values.data(), values.size() * sizeof(float), 0x9747b28c), HashStateValues(ids, *sheet));
}
