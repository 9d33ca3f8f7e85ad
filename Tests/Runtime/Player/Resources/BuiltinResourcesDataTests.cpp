// The shipped built-in resources file as the sample-data writer makes it: every row of the table has
// its object, of the row's class, under the row's local id.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Tests/Support/LogCapture.h"
#include "tools/Player/BuiltinResourcesData.h"
#include "tools/Player/SampleSceneGenerators.h"
#include "tools/Player/WriterRuntime.h"
#ifdef NORVO_PLAYER_HAS_SCRIPTING
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#endif

namespace
{
struct Row
{
    std::string name;
    int classID;
    int fileID;
};

// The table's classes are looked up by name, so the registry holds every class of the file.
void RegisterFileClasses()
{
    RegisterSampleDataClasses();
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    RegisterMonoClasses();
#endif
}

std::vector<Row> TableRows()
{
    WriterRuntime runtime(&RegisterFileClasses);
    BuiltinResourceManager& table = GetBuiltinResourceManager();
    table.InitializeDefaultResources();
    std::vector<Row> rows;
    for (const BuiltinResourceManager::Resource& row : table.GetResources())
        rows.push_back({row.name, row.classID, row.fileID});
    table.Clear();
    return rows;
}

TEST(BuiltinResourcesData, EveryRowOfTheTableIsInTheFileUnderItsClass)
{
    const std::string path = "/tmp/norvo-builtin-" + std::to_string(getpid());
    std::string error, warning;
    ASSERT_TRUE(WriteBuiltinResourcesData(path, &error, &warning)) << error;
    const std::vector<Row> rows = TableRows();
    ASSERT_EQ(rows.size(), 70u);

    SerializedFile file;
    ASSERT_TRUE(file.InitializeRead(path, ResourceImageGroup(), 7168, 2, 0));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Only the default font's rows depend on an installed input, and the writer says when it is missing.
        if (row.name == "Arial.ttf" && !warning.empty())
            continue;
#ifndef NORVO_PLAYER_HAS_SCRIPTING
        if (row.classID < 0) // the scripts and the skin need the scripting bridge
            continue;
#endif
        EXPECT_TRUE(file.IsAvailable(row.fileID));
        EXPECT_EQ(file.GetClassID(row.fileID), row.classID);
    }
    std::remove(path.c_str());
}

// The file does not exist yet while it is written: nothing made for it may ask the engine for an object
// of it (a material's error shader), nor bind a script component (the skin) to a class not loaded here.
TEST(BuiltinResourcesData, WritingTheFileLogsNothing)
{
    const std::string path = "/tmp/norvo-builtin-quiet-" + std::to_string(getpid());
    std::string error, warning;
    LogCapture capture;
    ASSERT_TRUE(WriteBuiltinResourcesData(path, &error, &warning)) << error;
    EXPECT_EQ(capture.All(), "");
    EXPECT_FALSE(GetBuiltinResourceManager().IsFilled());
    std::remove(path.c_str());
}
} // namespace
