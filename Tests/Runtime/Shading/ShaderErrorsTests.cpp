/*
 * Checks how the set of shader messages merges, sorts and clears its entries.
 */
#include "Runtime/Shading/ShaderErrors.h"

#include <gtest/gtest.h>

TEST(ShaderErrorsTest, DuplicatesMergeAndErrorsComeFirst)
{
    ShaderErrors errors;
    AddShaderError(errors, "late", 9, false);
    AddShaderError(errors, "same", 3, true);
    AddShaderError(errors, "same", 3, false);
    // Only this call repeats an entry: the warning flag is part of a message's identity, so "same"
    // stays once as warning and once as error.
    AddShaderError(errors, "same", 3, false);
    ASSERT_EQ(3u, errors.Count());
    std::set<ShaderErrors::Message>::const_iterator it = errors.GetMessages().begin();
    EXPECT_EQ(3, it->line);
    EXPECT_FALSE(it->warning);
    EXPECT_EQ("late", (++it)->text);
    EXPECT_TRUE((++it)->warning);
    EXPECT_TRUE(errors.HasErrors());
}

TEST(ShaderErrorsTest, ClearKeepsKeptMessagesAndWarningsAreNoErrors)
{
    ShaderErrors errors;
    AddShaderError(errors, "gone", 1, false);
    // The last argument is what lets this message survive Clear.
    AddShaderError(errors, "kept", 2, true, true);
    errors.Clear();
    ASSERT_EQ(1u, errors.Count());
    EXPECT_EQ("kept", errors.GetMessages().begin()->text);
    EXPECT_FALSE(errors.HasErrors());
}
