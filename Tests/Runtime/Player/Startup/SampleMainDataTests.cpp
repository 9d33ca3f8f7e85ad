// The sample "mainData" read back by the engine: every object takes exactly its entry's bytes, the input
// axes name their keys and the graphics settings carry their shader list.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"
#include "Tests/Support/LogCapture.h"
#include "tools/Player/WriterRuntime.h"
#ifdef NORVO_PLAYER_HAS_SCRIPTING
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#endif

namespace
{
const int kGraphicsSettingsClassID = 30;

// What the data holds: the sample's global managers, and the scripting classes when the bridge is built.
void RegisterSampleDataClasses()
{
    RegisterSampleManagerClasses();
#ifdef NORVO_PLAYER_HAS_SCRIPTING
    RegisterMonoClasses();
#endif
}

class SampleMainDataTest : public PlayerEngineTest
{
  protected:
    // Written as the sample data folder is: with the scripting manager when the bridge is built.
    void WriteAndStart()
    {
        SampleMainDataOptions options;
#ifdef NORVO_PLAYER_HAS_SCRIPTING
        options.registerClasses = &RegisterMonoClasses;
        options.prepareManager = [](Object* manager)
        {
            if (manager->GetClassID() == MonoManager::kClassID)
                static_cast<MonoManager*>(manager)->GetAssemblyNames() = {"NorvoEngine.dll"};
        };
#endif
        m_ExtraClasses = &RegisterSampleDataClasses;
        ASSERT_TRUE(WriteMainData(options));
        ASSERT_TRUE(ReadStringFromFile(&m_Bytes, AppendPathName(m_DataFolder, "mainData")));
        ASSERT_TRUE(StartEngine());
    }

    std::string m_Bytes;
};
} // namespace

TEST_F(SampleMainDataTest, EveryObjectIsLoadedAndTakesExactlyItsEntrysBytes)
{
    LogCapture capture;
    ASSERT_NO_FATAL_FAILURE(WriteAndStart());
    EXPECT_FALSE(capture.Contains("Mismatched serialization")) << capture.All();
    EXPECT_FALSE(capture.Contains("different serialization layout")) << capture.All();
    EXPECT_FALSE(capture.Contains("creating from code")) << capture.All();

    PersistentManager& persistent = GetPersistentManager();
    persistent.Lock();
    SerializedFile* file = persistent.GetSerializedFile("mainData");
    ASSERT_NE(nullptr, file);
    const std::vector<std::pair<int, ObjectInfo>> table = file->GetObjectTable();
    persistent.Unlock();
    ASSERT_FALSE(table.empty());

    bool sawGraphicsSettings = false;
    for (const std::pair<int, ObjectInfo>& entry : table)
    {
        const ObjectInfo& info = entry.second;
        SCOPED_TRACE(::testing::Message() << "path id " << entry.first << ", class " << info.classID);
        // Alignment inside an object counts from the file's start, so every object begins on it.
        EXPECT_EQ(0, info.byteStart % 4);
        // An object the engine cannot produce would be skipped without its bytes ever being measured.
        Object* object = Object::IDToPointer(persistent.GetInstanceIDFromPathAndFileID("mainData", entry.first));
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(info.classID, object->GetClassID());

        if (info.classID == kGraphicsSettingsClassID)
        {
            // The manager base writes nothing; then the shader list: a count of 0 and no references.
            sawGraphicsSettings = true;
            ASSERT_EQ(4, info.byteSize);
            ASSERT_LE(static_cast<size_t>(info.byteStart) + 4, m_Bytes.size());
            uint32_t count = 1;
            std::memcpy(&count, m_Bytes.data() + info.byteStart, sizeof(count));
            EXPECT_EQ(0u, count);
        }
    }
    EXPECT_TRUE(sawGraphicsSettings);
}

TEST_F(SampleMainDataTest, InputAxesCarryTheDefaultKeyNames)
{
    ASSERT_NO_FATAL_FAILURE(WriteAndStart());
    InputManager* input = GetInputManagerPtr();
    ASSERT_NE(nullptr, input);
    ASSERT_TRUE(input->IsPersistent()) << "read from the file, not made from code";

    struct Axis
    {
        const char* name;
        const char* positive;
        const char* negative;
        const char* altPositive;
        const char* altNegative;
    };
    const Axis expected[] = {
        {"Horizontal", "right", "left", "d", "a"},
        {"Vertical", "up", "down", "w", "s"},
        {"Fire1", "left ctrl", "", "mouse 0", ""},
        {"Fire2", "left alt", "", "mouse 1", ""},
        {"Fire3", "left cmd", "", "mouse 2", ""},
        {"Jump", "space", "", "", ""},
        {"Mouse X", "", "", "", ""},
        {"Mouse Y", "", "", "", ""},
        {"Mouse ScrollWheel", "", "", "", ""},
        {"Horizontal", "", "", "", ""},
        {"Vertical", "", "", "", ""},
        {"Fire1", "joystick button 0", "", "", ""},
        {"Fire2", "joystick button 1", "", "", ""},
        {"Fire3", "joystick button 2", "", "", ""},
        {"Jump", "joystick button 3", "", "", ""},
        {"Submit", "return", "", "joystick button 0", ""},
        {"Submit", "enter", "", "space", ""},
        {"Cancel", "escape", "", "joystick button 1", ""},
    };
    const std::vector<InputAxis>& axes = input->GetAxes();
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), axes.size());
    for (size_t i = 0; i < axes.size(); ++i)
    {
        SCOPED_TRACE(::testing::Message() << "axis " << i);
        EXPECT_EQ(expected[i].name, axes[i].m_Name);
        EXPECT_EQ(expected[i].positive, KeyCodeToName(axes[i].positiveButton));
        EXPECT_EQ(expected[i].negative, KeyCodeToName(axes[i].negativeButton));
        EXPECT_EQ(expected[i].altPositive, KeyCodeToName(axes[i].altPositiveButton));
        EXPECT_EQ(expected[i].altNegative, KeyCodeToName(axes[i].altNegativeButton));
    }
}
