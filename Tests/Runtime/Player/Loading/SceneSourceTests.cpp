/*
 * Checks the parser of scene text on its own, without building any object: ParseSceneSource fills
 * a SceneSource with plain data, or returns false with one message. The first test reads a single
 * text that mixes the statement kinds and inspects the parsed lists. The second feeds one broken
 * text at a time and compares the whole message, including source name and line number.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/SceneBuilder/SceneSource.h"

namespace
{
TEST(SceneSourceTest, ReadsObjectsFieldsReferencesAndTheSharedPart)
{
    // The first # starts a comment, while the one inside quotes belongs to the value. A quoted
    // field name may contain spaces.
    const char* text = "scene \"Assets/A.scene\"  # the name\n"
                       "object 3 GameObject\n"
                       "  m_Name = \"Big # Tower\"\n"
                       "  \"field of view\" = 1 2.5 -3\n"
                       "shared\n"
                       "object 10 Material\n"
                       "  m_Target = @3\n"
                       "resource \"Pages/Red\" @10\n";
    SceneSource source;
    std::string error;
    ASSERT_TRUE(ParseSceneSource(text, "a.scene", source, error)) << error;
    EXPECT_EQ(source.name, "Assets/A.scene");
    ASSERT_EQ(source.objects.size(), 2u);
    EXPECT_EQ(source.objects[0].localID, 3);
    // "shared" acts on the objects after it, so object 3 stays outside and object 10 is in.
    EXPECT_FALSE(source.objects[0].shared);
    EXPECT_TRUE(source.objects[1].shared);
    ASSERT_EQ(source.objects[0].fields.size(), 2u);
    EXPECT_EQ(source.objects[0].fields[0].values, std::vector<std::string>{"Big # Tower"});
    // The quotes are stripped from the value, so this flag is what still tells a quoted string
    // from a bare word.
    EXPECT_TRUE(source.objects[0].fields[0].quoted[0]);
    EXPECT_EQ(source.objects[0].fields[1].path, "field of view");
    EXPECT_EQ(source.objects[0].fields[1].values.size(), 3u);
    // A reference in a field stays text with its @, whereas a resource's target below is already
    // the number 10.
    EXPECT_EQ(source.objects[1].fields[0].values[0], "@3");
    ASSERT_EQ(source.resources.size(), 1u);
    EXPECT_EQ(source.resources[0].path, "Pages/Red");
    EXPECT_EQ(source.resources[0].localID, 10);
}

TEST(SceneSourceTest, MistakesNameTheirLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"  m_Name = \"x\"\n", "s:1: a field before any object"},
        {"object 1 GameObject\nobject 1 Transform\n", "s:2: local id 1 is used twice"},
        {"object 0 GameObject\n", "s:1: an object's local id is a number from 1 up or a name"},
        {"object 2nd GameObject\n", "s:1: an object's local id is a number from 1 up or a name"},
        {"object Hall GameObject\nobject Hall Transform\n", "s:2: local id Hall is used twice"},
        {"object 1 GameObject\n  m_Name \"x\"\n", "s:2: expected '<field> = <value>...'"},
        {"object 1 GameObject\n  m_Name = \"x\n", "s:2: unclosed quote"},
        {"thing\n", "s:1: expected 'scene \"name\"', 'shared', 'object <id> <class>', 'builtin <id> <class> \"name\"', "
                    "'resource \"path\" @<id>', 'include \"path\"' or 'prefab <id> <prefab>'"},
        {"builtin 1 Material Sprites\n",
         "s:1: expected 'scene \"name\"', 'shared', 'object <id> <class>', 'builtin <id> <class> \"name\"', "
         "'resource \"path\" @<id>', 'include \"path\"' or 'prefab <id> <prefab>'"},
        {"object 1 Mesh\n  make\n", "s:2: expected 'make <generator> <word>...'"},
        {"resource \"a/b\" 10\n", "s:1: a resource names an object as @<id>"},
        {"include Tables/Items.part\n",
         "s:1: expected 'scene \"name\"', 'shared', 'object <id> <class>', 'builtin <id> <class> \"name\"', "
         "'resource \"path\" @<id>', 'include \"path\"' or 'prefab <id> <prefab>'"},
    };
    for (const auto& c : cases)
    {
        // A new source for each case, so ids read from an earlier text cannot count as duplicates.
        SceneSource source;
        std::string error;
        EXPECT_FALSE(ParseSceneSource(c.text, "s", source, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
} // namespace
