/*
 * Calls the plug-in's exported functions and checks the two places where their effects show: the
 * list of calls the ads service records, with arguments turned into text, and the plug-in message
 * queue, where scripted responses arrive. Service and queue are shared by the whole program, so
 * the fixture resets the one and empties the other around each test. A response has to be scripted
 * before the call that is to trigger it.
 */
#include "Libraries/Lumaro/LumaroPluginFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/AdsMarketing/AdsMarketingService.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class LumaroPluginFunctionTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetAdsMarketingService();
        // Called only to empty the queue; the returned messages are dropped.
        Messages();
    }
    void TearDown() override
    {
        ResetAdsMarketingService();
        Messages();
    }

    // Taking the messages also removes them, so a second call shows only what was posted since the
    // first.
    static std::vector<PluginMessage> Messages()
    {
        std::vector<PluginMessage> messages;
        GetPluginMessageQueue().TakeAll(messages);
        return messages;
    }

    // Needs at least one recorded call, since back() on an empty list is undefined.
    static const AdsMarketingCall& LastCall() { return GetAdsMarketingService().Calls().back(); }
};

TEST_F(LumaroPluginFunctionTest, ScriptedResponsesArePostedToTheManagerInOrder)
{
    AdsMarketingService& service = GetAdsMarketingService();
    service.ScriptResponse("_lmSendContentRequest", "contentRequestLoaded", "menu");
    service.ScriptResponse("_lmSendContentRequest", "contentDidDisplay", "menu");
    // Both responses are scripted under this function's name, so this one call posts the two of
    // them, in the order they were scripted.
    _lmSendContentRequest("menu", false, true, nullptr);
    std::vector<PluginMessage> messages = Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("LumaroManager", messages[0].objectName);
    EXPECT_EQ("contentRequestLoaded", messages[0].methodName);
    EXPECT_EQ("menu", messages[0].argument.stringValue);
    EXPECT_EQ("contentDidDisplay", messages[1].methodName);
    // Arguments are recorded as text: the flags become "false" and "true", and the null pointer
    // becomes "<null>" rather than an empty string.
    EXPECT_EQ((std::vector<std::string>{"menu", "false", "true", "<null>"}), LastCall().arguments);
    _lmRequestAppOpen();
    // No response was scripted for this function, so the call posts nothing.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LumaroPluginFunctionTest, TheOptOutFlagIsKept)
{
    EXPECT_FALSE(_lmGetOptOutStatus());
    _lmSetOptOutStatus(true);
    EXPECT_TRUE(_lmGetOptOutStatus());
    // The flag lives in the service, so a reset returns it to false; the fixture relies on this
    // between tests.
    ResetAdsMarketingService();
    EXPECT_FALSE(_lmGetOptOutStatus());
}

TEST_F(LumaroPluginFunctionTest, CredentialsAreNeitherKeptNorLogged)
{
    LogCapture log;
    _lmInit("token-1234", "secret-5678");
    // The record holds one fixed word in place of both arguments.
    EXPECT_EQ((std::vector<std::string>{"credentials"}), LastCall().arguments);
    EXPECT_FALSE(log.Contains("token-1234"));
    _lmInit("", nullptr);
    EXPECT_TRUE(log.Contains("without an application token"));
    EXPECT_FALSE(log.Contains("secret-5678"));
}

TEST_F(LumaroPluginFunctionTest, ABadReceiptLengthIsReportedAndTrackedAsEmpty)
{
    LogCapture log;
    const uint8_t receipt[] = {1, 2, 3};
    _lmTrackInAppPurchase("gems", 2, "ok", receipt, 3);
    // Argument 3 is the receipt's length as text: three bytes give "3". A null receipt claiming 5
    // bytes is recorded as "0", and the claimed 5 appears only in the log.
    EXPECT_EQ("3", LastCall().arguments[3]);
    _lmTrackInAppPurchase("gems", 2, "ok", nullptr, 5);
    EXPECT_EQ("0", LastCall().arguments[3]);
    EXPECT_TRUE(log.Contains("receipt of length 5"));
}

TEST_F(LumaroPluginFunctionTest, EveryFunctionIsRecordedByName)
{
    char* version = _lmGetPluginVersion();
    ASSERT_NE(nullptr, version);
    // The returned string belongs to the caller and is released with free.
    std::free(version);
    _lmSendContentRequestWithContentUnitID("u", "m", true, false, "{}", "c");
    _lmPreloadContentRequest("p", nullptr);
    _lmSendMetadataRequest("p");
    _lmReportCustomEvent("{\"a\":\"b\"}");
    _lmUnregisterForPushNotifications();
    _lmSetShouldOpenContentRequestsFromPushNotifications(true);
    _lmSetShouldOpenUrlsFromPushNotifications(false);
    std::vector<std::string> names;
    for (const AdsMarketingCall& call : GetAdsMarketingService().Calls())
        names.push_back(call.name);
    // The whole list is compared, so a missing, extra or reordered record fails as well as a wrong
    // name.
    EXPECT_EQ((std::vector<std::string>{
                  "_lmGetPluginVersion", "_lmSendContentRequestWithContentUnitID", "_lmPreloadContentRequest",
                  "_lmSendMetadataRequest", "_lmReportCustomEvent", "_lmUnregisterForPushNotifications",
                  "_lmSetShouldOpenContentRequestsFromPushNotifications", "_lmSetShouldOpenUrlsFromPushNotifications"}),
              names);
}
} // namespace
