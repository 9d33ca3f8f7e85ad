// Fields set by name through an object's own transfer: array elements by number, arrays grown to reach
// them, and the fields after a grown array still in place.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/Player/WriterRuntime.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace
{
// Owns one BuildSettings for the length of a test and destroys it on scope exit, also when an
// ASSERT leaves the test early. Declare it before the editor that refers to it, so that the editor
// goes first.
struct MadeSettings
{
    MadeSettings()
    {
        settings = static_cast<BuildSettings*>(
            Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->ResetToDefaults();
        // The growth test counts elements, so the array has to start empty whatever the defaults
        // put in it.
        settings->levels.clear();
    }
    ~MadeSettings() { DestroySingleObject(settings); }
    BuildSettings* settings = nullptr;
};

TEST(SerializedFieldEditor, AnIndexPastTheEndGrowsTheArrayWithEmptyElements)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    MadeSettings made;
    SerializedFieldEditor editor(*made.settings);
    std::string error;
    // The highest index comes first: on an empty array, index 2 makes three elements, and
    // "levels.0" then fills one that already exists. Element 1 is never set and must read as an
    // empty text.
    ASSERT_TRUE(editor.SetString("levels.2", "Third", error)) << error;
    ASSERT_TRUE(editor.SetString("levels.0", "First", error)) << error;
    ASSERT_TRUE(editor.SetNumbers("hasRenderTexture", {"false"}, error)) << error;
    // The object's own fields are checked only after Apply.
    editor.Apply();
    ASSERT_EQ(made.settings->levels.size(), 3u);
    EXPECT_EQ(made.settings->levels[0], "First");
    EXPECT_EQ(made.settings->levels[1], "");
    EXPECT_EQ(made.settings->levels[2], "Third");
    EXPECT_FALSE(made.settings->hasRenderTexture) << "the field after the array";
}

TEST(SerializedFieldEditor, AWordWhereAnIndexBelongsNamesNoField)
{
    WriterRuntime runtime(&RegisterSampleDataClasses);
    MadeSettings made;
    SerializedFieldEditor editor(*made.settings);
    std::string error;
    EXPECT_FALSE(editor.SetString("levels.first", "x", error));
    EXPECT_EQ(error, "class BuildSettings has no field 'levels.first'");
    // A well-formed index can still be refused: growing to 200000 would mean making every element
    // before it, so this gets an error about size.
    EXPECT_FALSE(editor.SetString("levels.200000", "x", error));
    EXPECT_NE(error.find("beyond any sensible size"), std::string::npos) << error;
}
} // namespace
