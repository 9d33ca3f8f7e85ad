// Input values by name: the check and store of ApplyInputValue (rounding, ranges, enumerations,
// marking), the enumeration setter's bounds, "$time" following the clock and the relink of a
// material whose output size and seed were fixed at link time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/ProceduralKit/KitTestHooks.h"
#include "Tests/Runtime/ProceduralMaterials/ProceduralMaterialsTestFixture.h"

namespace
{
// Appends an input that is not part of the package and returns a reference into the material's
// list. Use that reference only until the next AddInput, which may move the elements; the tests
// look the input up again with FindInput.
SubstanceInput& AddInput(ProceduralMaterial& material, const char* name, int internalType, int type = 1)
{
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    input.type = type;
    input.flags = 0;
    material.GetInputs().push_back(input);
    return material.GetInputs().back();
}

SubstanceValue Scalar(float x)
{
    SubstanceValue value;
    value.scalar[0] = x;
    return value;
}
} // namespace

TEST_F(ProceduralMaterialsTest, AppliedValuesAreRoundedAndClampedAsTheirInputSays)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        int internalType;
        bool range;
        // Types 4 and 9 are stored as integers, by adding 0.5 and cutting the fraction: 2.7
        // becomes 3.2 and then 3, -1.7 becomes -1.2 and then -1. Their bounds lose the fraction
        // too, so 0.5 to 10.9 acts as 0 to 10. The clamp comes after the rounding: 10.6 rounds to
        // 11 and is brought back to 10. Type 0 keeps its fraction. The largest int, 2147483647,
        // has no exact float and reads back as 2147483648.
        float minimum, maximum, applied, stored;
    } cases[] = {
        {4, false, 0, 0, 2.7f, 3.0f},
        {4, false, 0, 0, -1.7f, -1.0f},
        {4, true, 0.5f, 10.9f, 12.0f, 10.0f},
        {4, true, 0.5f, 10.9f, -3.0f, 0.0f},
        {4, true, 0.5f, 10.9f, 10.6f, 10.0f},
        {0, true, 0, 1, 1.5f, 1.0f},
        {0, true, 0, 1, -0.5f, 0.0f},
        {0, false, 0, 1, 1.5f, 1.5f},
        {4, true, 0, 10, 2.7f, 3.0f},
        {9, true, 0, 10, 2.7f, 3.0f},
        // A damaged preset's infinities saturate at the range, or at the int range without one.
        {4, true, 0.5f, 10.9f, inf, 10.0f},
        {4, true, 0.5f, 10.9f, -inf, 0.0f},
        {4, false, 0, 0, inf, 2147483648.0f},
        {4, true, -inf, inf, -3e9f, -2147483648.0f},
    };
    for (const auto& c : cases)
    {
        // A fresh material for each case, so that "x" is found once and holds nothing from the
        // case before.
        ProceduralMaterial* material = MakeMaterial(MakeArchive());
        SubstanceInput& input = AddInput(*material, "x", c.internalType);
        input.minimum = c.minimum;
        input.maximum = c.maximum;
        // The bounds count only with this flag: type 0 without it keeps 1.5 although its maximum
        // is 1.
        if (c.range)
            input.flags |= kSubstanceInputRange;
        material->ApplyInputValue("x", Scalar(c.applied));
        EXPECT_FLOAT_EQ(material->FindInput("x")->value.scalar[0], c.stored)
            << "type " << c.internalType << " applied " << c.applied;
    }

    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    SubstanceInput& input = AddInput(*material, "x", 0);
    input.minimum = 0;
    input.maximum = 1;
    input.flags |= kSubstanceInputRange;
    // NaN compares false with both bounds, so neither of them replaces it.
    material->ApplyInputValue("x", Scalar(nan));
    EXPECT_TRUE(std::isnan(material->FindInput("x")->value.scalar[0])) << "NaN passes the clamp";

    // No integer is NaN: an integer input keeps its value.
    SubstanceInput& count = AddInput(*material, "count", 4);
    // Starts from a value other than 0, so that keeping it can be told from a reset.
    count.value.scalar[0] = 4.0f;
    material->ApplyInputValue("count", Scalar(nan));
    EXPECT_EQ(material->FindInput("count")->value.scalar[0], 4.0f);
}

TEST_F(ProceduralMaterialsTest, AnEnumerationValueNoItemHasBecomesTheFirstItemsAndTheSetterKeepsToItsItems)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    SubstanceInput& input = AddInput(*material, "pattern", 4, 7);
    // The items have the values 5, 9 and 11 at the indexes 0, 1 and 2, so a mix-up of value and
    // index shows.
    for (int value : {5, 9, 11})
        input.enumValues.push_back({value, "item"});
    // 7 lies between two items but matches none; the result is the first item's 5, not the nearest
    // value.
    material->ApplyInputValue("pattern", Scalar(7.0f));
    EXPECT_EQ(material->FindInput("pattern")->value.scalar[0], 5.0f);
    EXPECT_EQ(material->GetProceduralEnum("pattern"), 0);
    for (float damaged : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        // Put back to 11 first, otherwise the 5 left by the step before would hide a damaged value
        // that was simply ignored.
        material->ApplyInputValue("pattern", Scalar(11.0f));
        material->ApplyInputValue("pattern", Scalar(damaged));
        EXPECT_EQ(material->FindInput("pattern")->value.scalar[0], 5.0f) << damaged;
    }

    // The setter takes an index, not a value: index 2 stores 11.
    material->SetProceduralEnum("pattern", 2);
    EXPECT_EQ(material->FindInput("pattern")->value.scalar[0], 11.0f) << "unlinked: applied at once";
    EXPECT_EQ(material->GetProceduralEnum("pattern"), 2);
    // The indexes just outside 0 to 2 on either side must leave the stored value alone.
    for (int index : {-1, 3})
    {
        material->SetProceduralEnum("pattern", index);
        EXPECT_EQ(material->FindInput("pattern")->value.scalar[0], 11.0f) << "index " << index;
    }
    // -1 is the answer for an unknown name, as 0 is a valid index.
    EXPECT_EQ(material->GetProceduralEnum("nothing"), -1);
}

TEST_F(ProceduralMaterialsTest, TheSameValueMarksOnceAndATextureInputIsMarkedEveryTime)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    // Set before the first value is applied, because with behaviour 4 a change also sets the
    // uncached flag on the material.
    material->SetLoadingBehavior(4);
    AddInput(*material, "x", 1);
    AddInput(*material, "picture", kSubstanceInputTypeImage, 8);
    SubstanceValue value;
    value.scalar[0] = 0.25f;
    value.scalar[1] = 0.5f;
    material->ApplyInputValue("x", value);
    EXPECT_TRUE(material->FindInput("x")->flags & kSubstanceInputChanged);
    EXPECT_TRUE(material->HasFlag(kProceduralInputChangedUncached)) << "behaviour 4 keeps cache files";
    // Cleared by hand, since applying a value only sets the mark; the next check then sees the
    // second call alone.
    material->FindInput("x")->flags = 0;
    value.scalar[2] = 9.0f; // beyond the two components: neither compared nor copied
    material->ApplyInputValue("x", value);
    EXPECT_FALSE(material->FindInput("x")->flags & kSubstanceInputChanged);
    EXPECT_EQ(material->FindInput("x")->value.scalar[2], 0.0f);

    for (int time = 0; time < 2; ++time)
    {
        material->FindInput("picture")->flags = 0;
        // The same empty value both times: an image input skips the comparison that kept "x"
        // unmarked above.
        material->ApplyInputValue("picture", SubstanceValue());
        EXPECT_TRUE(material->FindInput("picture")->flags & kSubstanceInputChanged) << "time " << time;
    }
}

TEST_F(ProceduralMaterialsTest, TimeFollowsTheClockAtTheUpdateRateAndAlwaysAfterALevelReload)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    AddInput(*material, "$time", 0);
    ASSERT_EQ(material->GetAnimationUpdateRate(), 42);
    const struct
    {
        // The rate of 42 acts as milliseconds between updates. 0.03 is only 30 ms after 0 and is
        // skipped, 0.05 is 50 ms after and is taken, 0.07 is just 20 ms later and is skipped. 0.01
        // lies before the last update, as after a level reload, and is taken at once.
        float time, expected;
    } steps[] = {{0.0f, 0.0f}, {0.03f, 0.0f}, {0.05f, 0.05f}, {0.07f, 0.05f}, {0.01f, 0.01f}};
    // The steps share one material and must run in this order, as each is measured from the last
    // update taken.
    for (const auto& step : steps)
    {
        material->UpdateAnimation(step.time);
        EXPECT_FLOAT_EQ(material->FindInput("$time")->value.scalar[0], step.expected) << "at " << step.time;
    }
    material->SetAnimationUpdateRate(0);
    // Nearly five seconds after the last update, so only the rate of 0 can hold the value back.
    material->UpdateAnimation(5.0f);
    EXPECT_FLOAT_EQ(material->FindInput("$time")->value.scalar[0], 0.01f) << "rate 0 disables";
}

TEST_F(ProceduralMaterialsTest, ChangingALinkTimeSeedRelinksTheMaterialOnceEvenWithTheSameValue)
{
    ProceduralMaterial* material = MakeMaterial(MakeArchive());
    ProceduralTexture* texture = material->GetTexturePPtrs()[0];
    material->SetFlags(kProceduralFixedSizeAndSeed);
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    // Waits for the end of processing as well, so that the first link is complete before the links
    // are counted.
    ASSERT_TRUE(PumpUntil([&] { return texture->HasBeenGenerated() && !material->IsProcessing(); }));
    // The kit's counter is not tied to this material, so the checks compare it with this starting
    // value.
    const unsigned links = ProceduralKit::GetLinkCount();

    material->RebuildTextures();
    material->SetInputValue("$randomseed", Scalar(0.0f));
    ASSERT_TRUE(PumpUntil([&] { return !material->IsProcessing(); }));
    // The relink lifts the flag, which is why the later change of the seed to 3 needs no further
    // link.
    EXPECT_FALSE(material->HasFlag(kProceduralFixedSizeAndSeed));
    EXPECT_EQ(ProceduralKit::GetLinkCount(), links + 1) << "relinked alone, on the worker";
    EXPECT_NE(material->GetSubstanceHandle(), nullptr);

    const size_t uploads = UploadsOf(*texture).size();
    material->RebuildTextures();
    material->SetInputValue("$randomseed", Scalar(3.0f));
    // Asks for a new upload too: with no link to count, that is the sign that the new seed was
    // really computed.
    ASSERT_TRUE(PumpUntil([&] { return UploadsOf(*texture).size() > uploads && !material->IsProcessing(); }));
    EXPECT_EQ(ProceduralKit::GetLinkCount(), links + 1) << "an ordinary input from then on";
    EXPECT_EQ(material->FindInput("$randomseed")->value.scalar[0], 3.0f);
}
