/*
 * Checks a block that stores shader property values by integer name: a list of property records,
 * each with an offset into one shared array of 32-bit words. Values go in through the Set calls,
 * which reuse an existing entry, or the Add calls, which append, and come back through the Find
 * calls, which return null or 0 when the name or the shape does not fit. Further tests cover
 * colour conversion, clearing, and blocks that wrap arrays owned by the caller.
 */
#include "Runtime/Shading/MaterialPropertyBlock.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Tests/Runtime/Shading/LinearColorSpace.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Searched for in the captured log, so it must match the text the block reports.
const char* const kMismatch = "The material property is different from already stored property.";

TEST(MaterialPropertyBlock, SetOnDifferentShapeReportsAndKeepsValue)
{
    MaterialPropertyBlock block;
    const float v[4] = {1, 2, 3, 4};
    block.SetVector(7, v);
    LogCapture capture;
    // Name 7 already holds a vector, so neither a float nor a matrix fits its place. Each attempt
    // reports once, giving the count of 2 below, and leaves the vector as it was.
    block.SetFloat(7, 9.0f);
    const float m[16] = {};
    block.SetMatrix(7, m);
    EXPECT_EQ(2u, capture.CountContaining(kMismatch));
    ASSERT_NE(nullptr, block.FindVector(7));
    EXPECT_EQ(3.0f, block.FindVector(7)[2]);
    // A lookup with the wrong shape returns null instead of a pointer to the vector's first word.
    EXPECT_EQ(nullptr, block.FindFloat(7));
    EXPECT_EQ(1, block.GetPropertyCount());
}

TEST(MaterialPropertyBlock, DuplicateAddsAreSeparateAndSetChangesTheFirst)
{
    MaterialPropertyBlock block;
    block.AddPropertyFloat(3, 1.0f);
    // Add does not look for an existing entry, so name 3 now has two records. Lookups and Set stop
    // at the first one.
    block.AddPropertyFloat(3, 2.0f);
    EXPECT_EQ(2, block.GetPropertyCount());
    EXPECT_EQ(1.0f, *block.FindFloat(3));
    block.SetFloat(3, 5.0f);
    EXPECT_EQ(5.0f, *block.FindFloat(3));
    // The second record cannot be reached by name, so its value is read through its offset, which
    // counts words in the value array. It still holds 2 after Set changed the first to 5.
    EXPECT_EQ(2.0f, reinterpret_cast<const float*>(block.GetValues())[block.GetProperties()[1].offset]);
}

TEST(MaterialPropertyBlock, TextureReplacesOneWordValue)
{
    MaterialPropertyBlock block;
    block.AddPropertyFloat(4, 1.0f);
    EXPECT_EQ(0u, block.FindTexture(4));
    // Unlike the vector case above, this change of type is accepted and made in place: a float and
    // a texture id each take one word. Record 0 is reused and its texDim becomes 2.
    block.SetTexture(4, 2, 77u);
    EXPECT_EQ(77u, block.FindTexture(4));
    EXPECT_EQ(2, block.GetProperties()[0].texDim);
}

TEST(MaterialPropertyBlock, ComponentOnAbsentNameAddsVector)
{
    MaterialPropertyBlock block;
    // With no entry to change, a full vector is added with the other components at zero, so 6
    // lands at index 2 of (0, 0, 6, 0).
    block.SetVectorComponent(5, 6.0f, 4, 2);
    const float* v = block.FindVector(5);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(0.0f, v[0]);
    EXPECT_EQ(6.0f, v[2]);
    EXPECT_EQ(0.0f, v[3]);
}

TEST(MaterialPropertyBlock, ColoursAreLinearOnlyInLinearSpace)
{
    const ColorRGBAf grey(0.5f, 0.5f, 0.5f, 0.5f);
    {
        // The inner scope ends this colour space before the gamma one is set up. ScopedColorSpace
        // removes the query when destroyed and does not restore an earlier one, so two of them
        // must not overlap.
        ScopedColorSpace linear(true);
        MaterialPropertyBlock block;
        block.SetColor(1, grey);
        // In linear space the colour channels are converted on the way in, 0.5 becoming about
        // 0.214, while alpha stays 0.5. GetColor converts back, so callers see what they set.
        EXPECT_NEAR(0.214f, block.FindVector(1)[0], 1e-3f);
        EXPECT_EQ(0.5f, block.FindVector(1)[3]);
        ColorRGBAf back;
        ASSERT_TRUE(block.GetColor(1, back));
        EXPECT_NEAR(0.5f, back.r, 1e-4f);
        // A single component is converted whatever its index, so index 3 gets 0.214 here although
        // SetColor left alpha alone.
        block.SetColorComponent(1, 0.5f, 4, 3);
        EXPECT_NEAR(0.214f, block.FindVector(1)[3], 1e-3f);
    }
    ScopedColorSpace gamma(false);
    MaterialPropertyBlock block;
    block.AddPropertyColor(1, grey);
    EXPECT_EQ(0.5f, block.FindVector(1)[0]);
    ColorRGBAf missing;
    EXPECT_FALSE(block.GetColor(2, missing));
}

TEST(MaterialPropertyBlock, ClearEmptiesAndRestartsOffsets)
{
    MaterialPropertyBlock block;
    const float m[16] = {1};
    block.AddPropertyMatrix(1, m);
    block.AddPropertyTexture(2, 2, 9u);
    block.Clear();
    EXPECT_EQ(nullptr, block.FindMatrix(1));
    EXPECT_EQ(0u, block.FindTexture(2));
    block.AddPropertyFloat(3, 1.0f);
    // The matrix and the texture had used up words before Clear, so an offset of 0 shows that the
    // value array restarts as well as the record list.
    EXPECT_EQ(0, block.GetProperties()[0].offset);
}

TEST(MaterialPropertyBlock, WrapsForeignArraysAndCopiesBeforeChanging)
{
    MaterialPropertyBlock::Property records[1] = {{8, 1, 1, 0, 0, 1, 0}};
    float word = 3.0f;
    uint32_t values[1];
    // The float's bits are copied into the integer word, because the block keeps all values as
    // 32-bit words.
    std::memcpy(values, &word, sizeof(word));
    MaterialPropertyBlock block(records, 1, values, 1);
    EXPECT_EQ(3.0f, *block.FindFloat(8));
    // The block has been reading the caller's arrays directly. The first change must move it to
    // storage of its own, so the caller's word still reads 3 below.
    block.SetFloat(8, 4.0f);
    EXPECT_EQ(4.0f, *block.FindFloat(8));
    float stored;
    std::memcpy(&stored, values, sizeof(stored));
    EXPECT_EQ(3.0f, stored);
}

TEST(MaterialPropertyBlock, CopiesOwnTheirValues)
{
    MaterialPropertyBlock::Property records[1] = {{8, 1, 1, 0, 0, 1, 0}};
    float word = 3.0f;
    uint32_t values[1];
    std::memcpy(values, &word, sizeof(word));
    MaterialPropertyBlock wrapping(records, 1, values, 1);
    MaterialPropertyBlock source;
    source.SetFloat(1, 1.0f);
    // Copied while the source holds 1. The later change to 2, the added name and the growth of the
    // source's storage must not show in the copy.
    MaterialPropertyBlock copy(source);
    MaterialPropertyBlock assigned;
    assigned = wrapping;
    source.SetFloat(1, 2.0f);
    source.SetFloat(2, 5.0f); // grows the source's storage
    word = 7.0f;
    // Changes the wrapped array after the assignment; the assigned block must still read 3, not 7.
    std::memcpy(values, &word, sizeof(word));
    EXPECT_EQ(1.0f, *copy.FindFloat(1));
    EXPECT_EQ(nullptr, copy.FindFloat(2));
    EXPECT_EQ(3.0f, *assigned.FindFloat(8)) << "a copy of a wrapping block does not follow the wrapped arrays";
}
} // namespace
