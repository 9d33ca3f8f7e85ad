#include "Libraries/Nimbex/NimbexPluginFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Libraries/Nimbex/NimbexCloud.h"
#include "Platform/LocalCloud/LocalCloud.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class NimbexPluginFunctionTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/norvo_nimbex_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Container = pattern;
        InstallNimbexCloud(m_Container);
        Messages();
    }
    void TearDown() override
    {
        ResetNimbexCloud();
        Messages();
        std::error_code error;
        std::filesystem::remove_all(m_Container, error);
    }

    // What the plug-in posted so far.
    std::vector<PluginMessage> Messages()
    {
        GetNimbexCloud().Drain();
        std::vector<PluginMessage> messages;
        GetPluginMessageQueue().TakeAll(messages);
        return messages;
    }

    std::string m_Container;
};

TEST_F(NimbexPluginFunctionTest, DocumentCallsAnswerTheManagerThroughThePluginMessageQueue)
{
    const int32_t id = PrepareCloudItem("a.dat", false);
    ASSERT_TRUE(WriteCloudItemContents("abc", 3, id));
    ASSERT_TRUE(OpenCloudItem(id));
    const std::vector<PluginMessage> messages = Messages();
    ASSERT_EQ(5u, messages.size());
    for (const PluginMessage& message : messages)
        EXPECT_EQ("NimbexManager", message.objectName);
    EXPECT_EQ("DocumentStatusDidChange", messages[0].methodName);
    EXPECT_EQ(std::to_string(id) + ".1.-1", messages[0].argument.stringValue);
    EXPECT_EQ("DocumentStatusDidChange", messages[4].methodName);

    void* buffer = nullptr;
    ASSERT_EQ(3, ReadCloudItemContents(id, &buffer));
    EXPECT_EQ("abc", std::string(static_cast<char*>(buffer), 3));
    std::free(buffer);
    DismissCloudItem(id);
    EXPECT_EQ(-1, ReadCloudItemContents(id, &buffer));
}

TEST_F(NimbexPluginFunctionTest, TypedValuesLeaveTheAnswerAloneForAMissingKey)
{
    int32_t number = 5;
    float real = 1.5f;
    char* text = nullptr;
    EXPECT_FALSE(CloudDataGetInt("missing", &number));
    EXPECT_FALSE(CloudDataGetFloat("missing", &real));
    EXPECT_FALSE(CloudDataGetString("missing", &text));
    EXPECT_EQ(5, number);
    EXPECT_EQ(1.5f, real);
    EXPECT_EQ(nullptr, text);

    CloudDataSetInt("n", 7);
    CloudDataSetFloat("f", 0.25f);
    CloudDataSetString("s", "x.y");
    EXPECT_TRUE(CloudDataGetInt("n", &number));
    EXPECT_TRUE(CloudDataGetFloat("f", &real));
    ASSERT_TRUE(CloudDataGetString("s", &text));
    EXPECT_EQ(7, number);
    EXPECT_EQ(0.25f, real);
    EXPECT_STREQ("x.y", text);
    std::free(text);
    EXPECT_TRUE(CloudDataSave());
    EXPECT_TRUE(std::filesystem::exists(m_Container + "/KeyValueStore.dat"));
    CloudDataDeleteKey("n");
    EXPECT_FALSE(CloudDataHasKey("n"));
    CloudDataDeleteAll();
    EXPECT_FALSE(CloudDataHasKey("s"));
}

TEST_F(NimbexPluginFunctionTest, NullArgumentsAreReportedAndRefused)
{
    LogCapture log;
    int32_t number = 0;
    EXPECT_FALSE(CloudDataSetInt(nullptr, 1));
    EXPECT_FALSE(CloudDataGetInt("k", nullptr));
    EXPECT_FALSE(CloudDataSetString("k", nullptr));
    EXPECT_FALSE(CloudDataGetInt(nullptr, &number));
    EXPECT_EQ(0, PrepareCloudItem(nullptr, false));
    const int32_t id = PrepareCloudItem("a.dat", false);
    EXPECT_FALSE(WriteCloudItemContents(nullptr, 4, id));
    EXPECT_FALSE(WriteCloudItemContents("abc", -1, id));
    EXPECT_FALSE(GetCloudItemExistence(id, nullptr));
    EXPECT_FALSE(CopyCloudItem(id, nullptr, false));
    EXPECT_FALSE(PickCloudItemWithVersionIdentifier(id, "v", 1, nullptr));
    EXPECT_EQ(-1, ReadCloudItemContents(id, nullptr));
    EXPECT_EQ(11u, log.CountContaining("nothing was done"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(NimbexPluginFunctionTest, TheLocalDirectoryIsTheFallbackPathWhenOneIsSet)
{
    SetPersistentDataPath("/data/Documents");
    char* path = nullptr;
    ASSERT_TRUE(GetLocalDirectoryPath(&path));
    EXPECT_STREQ("/data/Documents", path);
    std::free(path);
    SetLocalFallbackPath("/data/Fallback");
    ASSERT_TRUE(GetLocalDirectoryPath(&path));
    EXPECT_STREQ("/data/Fallback", path);
    std::free(path);
}
} // namespace
