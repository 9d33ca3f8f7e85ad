/*
 * Drives the cloud plug-in's exported functions against a local cloud kept in a temporary folder,
 * and checks return values, files on disk and reported changes. Document work runs on a worker and
 * posts its reports to the shared plug-in message queue; from there they go to the manager object
 * or, where one is set, to a native callback. A test therefore has to drain the cloud before it
 * reads the queue. Items are addressed by the id that PrepareCloudItem returns, until they are
 * dismissed.
 */
#include "Libraries/Nimbex/NimbexPluginFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Libraries/Nimbex/NimbexCloud.h"
#include "Platform/LocalCloud/LocalCloud.h"
#include "Runtime/PlatformIOS/PluginMessageDelivery.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class NimbexPluginFunctionTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array, and the path
        // is copied only after the call.
        char pattern[] = "/tmp/norvo_nimbex_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Container = pattern;
        InstallNimbexCloud(m_Container);
        // Discards whatever earlier tests left in the shared queue, so that message counts start
        // from zero.
        Messages();
    }
    void TearDown() override
    {
        // The cloud is reset before its folder is deleted, so the folder does not vanish under an
        // installed cloud.
        ResetNimbexCloud();
        Messages();
        std::error_code error;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of TearDown.
        std::filesystem::remove_all(m_Container, error);
    }

    // What the plug-in posted so far.
    std::vector<PluginMessage> Messages()
    {
        // Waits for the worker's outstanding work first; without it the queue could be read before
        // the reports were posted.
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
    // The text begins with the item's id: for id 7 it would be "7.1.-1".
    EXPECT_EQ(std::to_string(id) + ".1.-1", messages[0].argument.stringValue);
    EXPECT_EQ("DocumentStatusDidChange", messages[4].methodName);

    void* buffer = nullptr;
    ASSERT_EQ(3, ReadCloudItemContents(id, &buffer));
    // The result is a byte count, so the string is built from 3 bytes without relying on a
    // terminator. The buffer is the caller's to free.
    EXPECT_EQ("abc", std::string(static_cast<char*>(buffer), 3));
    std::free(buffer);
    DismissCloudItem(id);
    // A dismissed id no longer names an item, and reading it gives -1, which differs from the 0 of
    // an empty read.
    EXPECT_EQ(-1, ReadCloudItemContents(id, &buffer));
}

TEST_F(NimbexPluginFunctionTest, TypedValuesLeaveTheAnswerAloneForAMissingKey)
{
    // Starting values other than zero make a default written for a missing key visible: 5 would
    // turn into 0.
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
    // Exact comparison works because 0.25 has an exact binary form.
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
    // The one valid call here: the calls after it have a real id, so their refusal comes from the
    // other arguments.
    const int32_t id = PrepareCloudItem("a.dat", false);
    EXPECT_FALSE(WriteCloudItemContents(nullptr, 4, id));
    EXPECT_FALSE(WriteCloudItemContents("abc", -1, id));
    EXPECT_FALSE(GetCloudItemExistence(id, nullptr));
    EXPECT_FALSE(CopyCloudItem(id, nullptr, false));
    EXPECT_FALSE(PickCloudItemWithVersionIdentifier(id, "v", 1, nullptr));
    EXPECT_EQ(-1, ReadCloudItemContents(id, nullptr));
    // One line for each refused call: five before the valid PrepareCloudItem and six after it make
    // 11.
    EXPECT_EQ(11u, log.CountContaining("nothing was done"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(NimbexPluginFunctionTest, TheLocalDirectoryIsTheFallbackPathWhenOneIsSet)
{
    SetPersistentDataPath("/data/Documents");
    char* path = nullptr;
    ASSERT_TRUE(GetLocalDirectoryPath(&path));
    EXPECT_STREQ("/data/Documents", path);
    // Each answer is a new allocation, so it is freed before the pointer is reused for the next
    // one.
    std::free(path);
    SetLocalFallbackPath("/data/Fallback");
    ASSERT_TRUE(GetLocalDirectoryPath(&path));
    EXPECT_STREQ("/data/Fallback", path);
    std::free(path);
}
// A missing item is created and then opened; the state reads closed until an open succeeded, and the
// cloud directory is the container's documents folder, or the container itself at the root.
TEST_F(NimbexPluginFunctionTest, CreateOrOpenMakesAMissingItemAndTheStateFollowsTheOpen)
{
    const int32_t id = PrepareCloudItem("saves/new.dat", false);
    // Should the call return true without writing an answer, -7 would remain and the comparison
    // would fail.
    int32_t state = -7;
    ASSERT_TRUE(GetCloudItemState(id, &state));
    EXPECT_EQ(kCloudStateClosed, state);
    ASSERT_TRUE(CreateOrOpenCloudItem(id));
    std::vector<PluginMessage> messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ("DocumentStatusDidChange", messages.back().methodName);
    EXPECT_EQ(std::to_string(id) + ".1.-1", messages.back().argument.stringValue);
    ASSERT_TRUE(GetCloudItemState(id, &state));
    EXPECT_EQ(kCloudStateNormal, state);
    // The item's name contains a folder, and creating the item makes "saves" under Documents too.
    EXPECT_TRUE(std::filesystem::exists(m_Container + "/Documents/saves/new.dat"));

    // An existing one is only opened: its contents stay.
    ASSERT_TRUE(WriteCloudItemContents("kept", 4, id));
    // If this created the item afresh, the four bytes just written would be gone from the read
    // below.
    ASSERT_TRUE(CreateOrOpenCloudItem(id));
    // Called for its drain: the write and the open must be finished before the contents are read.
    Messages();
    void* buffer = nullptr;
    ASSERT_EQ(4, ReadCloudItemContents(id, &buffer));
    EXPECT_EQ("kept", std::string(static_cast<char*>(buffer), 4));
    std::free(buffer);

    DismissCloudItem(id);
    LogCapture log;
    EXPECT_FALSE(GetCloudItemState(id, &state));
    EXPECT_FALSE(GetCloudItemState(id, nullptr));
    EXPECT_FALSE(CreateOrOpenCloudItem(id));

    char* folder = nullptr;
    ASSERT_TRUE(GetCloudDirectoryPath(&folder));
    EXPECT_EQ(m_Container + "/Documents", folder);
    std::free(folder);
    // Switching to the root drops the "/Documents" part; the container itself stays the same.
    UseCloudRootPath(true);
    ASSERT_TRUE(GetCloudDirectoryPath(&folder));
    EXPECT_EQ(m_Container, folder);
    std::free(folder);
}

// The callbacks below capture nothing, so their reports are gathered in this file-wide list. Each
// entry is the kind, a space and the text, such as "progress 7;0.500000".
std::vector<std::string> s_Reports;
void Report(const char* kind, const char* text)
{
    s_Reports.push_back(std::string(kind) + " " + text);
}

// With a callback set, a report reaches it from the queue's drain instead of the manager object; the
// reports without one still go to the manager; a null callback restores the message.
TEST_F(NimbexPluginFunctionTest, CallbacksTakeTheirReportsInsteadOfTheManager)
{
    s_Reports.clear();
    SetStatusChangeCallbackPointer([](const char* text) { Report("status", text); });
    SetProgressChangeCallbackPointer([](const char* text) { Report("progress", text); });
    SetStateChangeCallbackPointer([](const char* text) { Report("state", text); });
    CloudDataSetCallbackPointer([](const char* text) { Report("key-value", text); });
    CloudMetadataSetCallbackPointer([](const char* text) { Report("metadata", text); });
    CloudDataSetShouldMessage(true);
    CloudMetadataSetShouldMessage(true);
    CloudMetadataStartPolling();

    const int32_t id = PrepareCloudItem("a.dat", false);
    ASSERT_TRUE(WriteCloudItemContents("abc", 3, id));
    ASSERT_TRUE(OpenCloudItem(id));
    CloudValue value;
    value.type = kCloudValueInt;
    value.intValue = 3;
    GetNimbexCloud().OtherDeviceSetsKey("coins", value);
    GetNimbexCloud().OtherDeviceChangesFile("b.dat", "b", false);
    // Finishes the worker's part, which only fills the queue; no callback has run yet.
    GetNimbexCloud().Drain();
    EXPECT_TRUE(s_Reports.empty()) << "callbacks run only when the main thread drains the queue";
    // The function passed here receives messages bound for a manager object. All five callbacks
    // are set, so reaching it at all is a failure.
    DeliverPluginMessages(GetPluginMessageQueue(),
                          [](const PluginMessage& message)
                          {
                              ADD_FAILURE() << "sent to " << message.objectName << "." << message.methodName;
                              return kPluginMessageDelivered;
                          });
    // The other device's reports come from the calling thread, the documents' from the worker.
    const std::string at = std::to_string(id);
    // Two threads post to the queue, so how their reports interleave is not fixed. Sorting them
    // into two lists leaves an order that can be compared within each.
    std::vector<std::string> documents;
    std::vector<std::string> others;
    for (const std::string& report : s_Reports)
        (report.rfind("key-value ", 0) == 0 || report.rfind("metadata ", 0) == 0 ? others : documents)
            .push_back(report);
    EXPECT_EQ(documents, (std::vector<std::string>{"status " + at + ".1.-1", "progress " + at + ";0.500000",
                                                   "progress " + at + ";1.000000", "state " + at + ".0",
                                                   "status " + at + ".1.-1"}));
    // The key-value report ends with the key and the value set above, "coins" and 3, joined
    // without a separator.
    EXPECT_EQ(others, (std::vector<std::string>{"key-value 0.1.5.0.0.1.1.coins3", "metadata 1:b.dat:1"}));

    SetStatusChangeCallbackPointer(nullptr);
    ASSERT_TRUE(CreateCloudItem(id));
    const std::vector<PluginMessage> messages = Messages();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("NimbexManager", messages[0].objectName);
    EXPECT_EQ("DocumentStatusDidChange", messages[0].methodName);
    // With the callback removed, the message carries no native receiver, and the object and method
    // names decide where it goes.
    EXPECT_EQ(nullptr, messages[0].nativeReceiver);
}
} // namespace
