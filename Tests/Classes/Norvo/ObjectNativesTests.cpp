// The object natives as managed code calls them: by handle, with one reference per retain, and with
// stale handles and objects of the wrong kind refused with a message.
#include "Classes/Norvo/ObjectNatives.h"

#include <gtest/gtest.h>

#include "Tests/Support/LogCapture.h"

namespace
{
TEST(ObjectNatives, RetainAndReleaseCountReferencesAndTheLastReleaseEndsTheObject)
{
    auto* error = new PlatformError(7, "The file is gone.");
    EXPECT_EQ(NorvoNSObject_RetainObject(error), error);
    EXPECT_EQ(error->GetRetainCount(), 2);
    NorvoNSObject_ReleaseObject(error);
    EXPECT_TRUE(PlatformObject::IsAlive(error));
    NorvoNSObject_ReleaseObject(error);
    EXPECT_FALSE(PlatformObject::IsAlive(error));

    // Its handle is stale now: refused, not followed.
    LogCapture log;
    EXPECT_EQ(NorvoNSError_Code(error), 0);
    NorvoNSObject_ReleaseObject(error);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("NorvoNSError_Code: the handle is not a live platform object"));
}

TEST(ObjectNatives, ErrorsAndNotificationsAnswerTheirTexts)
{
    auto* error = new PlatformError(-1009, "The Internet connection appears to be offline.", "No route.");
    auto* bare = new PlatformError(3, "Busy.");
    auto* notification = new PlatformNotification("kNorvoOnOpenURL");
    EXPECT_EQ(NorvoNSError_Code(error), -1009);
    EXPECT_STREQ(NorvoNSError_Description(error), "The Internet connection appears to be offline.");
    EXPECT_STREQ(NorvoNSError_Reason(error), "No route.");
    EXPECT_EQ(NorvoNSError_Reason(bare), nullptr);
    EXPECT_STREQ(NorvoNSNotification_Name(notification), "kNorvoOnOpenURL");

    LogCapture log;
    EXPECT_EQ(NorvoNSNotification_Name(error), nullptr);
    EXPECT_EQ(NorvoNSError_Code(notification), 0);
    EXPECT_EQ(NorvoNSError_Description(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("NorvoNSNotification_Name: the object is not a notification"));
    EXPECT_TRUE(log.Contains("NorvoNSError_Code: the object is not an error"));
    EXPECT_TRUE(log.Contains("NorvoNSError_Description: the handle is not a live platform object"));
    for (PlatformObject* object : {static_cast<PlatformObject*>(error), static_cast<PlatformObject*>(bare),
                                   static_cast<PlatformObject*>(notification)})
        object->Release();
}
} // namespace
