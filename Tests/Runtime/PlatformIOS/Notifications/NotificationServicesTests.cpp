#include "Runtime/PlatformIOS/Notifications/NotificationServices.h"

#include <memory>

#include <gtest/gtest.h>

#include "Platform/Notifications/LocalNotificationCenter.h"
#include "Runtime/PlatformIOS/Notifications/LocalNotificationHandle.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char kWarning[] = "were requested with different notification types";

class NotificationServicesTest : public ::testing::Test
{
  protected:
    void SetUp() override { NotificationServices::Reset(); }
    void TearDown() override { NotificationServices::Reset(); }
};

TEST_F(NotificationServicesTest, EachRegistrationDifferingFromTheOtherKindWarnsAndTheLastTypesApply)
{
    LogCapture log;
    NotificationServices::RegisterForLocalNotificationTypes(7);
    EXPECT_EQ(0u, log.CountContaining(kWarning)) << "nothing registered before";
    NotificationServices::RegisterForRemoteNotificationTypes(7);
    EXPECT_EQ(0u, log.CountContaining(kWarning)) << "same types";
    NotificationServices::RegisterForRemoteNotificationTypes(6);
    NotificationServices::RegisterForLocalNotificationTypes(7);
    EXPECT_EQ(2u, log.CountContaining(kWarning));
    EXPECT_EQ(7, GetLocalNotificationCenter().CurrentSettingsTypes());
    EXPECT_EQ(7, NotificationServices::GetEnabledRemoteNotificationTypes());

    NotificationServices::UnregisterForRemoteNotifications();
    EXPECT_EQ(0, NotificationServices::GetEnabledRemoteNotificationTypes());
    log.Clear();
    NotificationServices::RegisterForLocalNotificationTypes(1);
    EXPECT_EQ(0u, log.CountContaining(kWarning)) << "remote types were forgotten";
}

TEST_F(NotificationServicesTest, ARemoteRegistrationStartsWithoutTokenOrError)
{
    std::vector<uint8_t> token;
    EXPECT_FALSE(NotificationServices::GetDeviceToken(token));
    NotificationServices::DidRegisterForRemoteNotifications({0xde, 0xad});
    ASSERT_TRUE(NotificationServices::GetDeviceToken(token));
    EXPECT_EQ((std::vector<uint8_t>{0xde, 0xad}), token);
    NotificationServices::DidFailToRegisterForRemoteNotifications("");
    EXPECT_EQ("unknown error", NotificationServices::GetRegistrationError());

    NotificationServices::RegisterForRemoteNotificationTypes(4);
    EXPECT_FALSE(NotificationServices::GetDeviceToken(token));
    EXPECT_EQ("", NotificationServices::GetRegistrationError());
}

TEST_F(NotificationServicesTest, DueNotificationsAreReceivedAsCopiesUntilCleared)
{
    std::unique_ptr<LocalNotificationHandle> handle(LocalNotificationHandle::Create());
    handle->SetText(LocalNotificationHandle::kAlertBody, std::string("wake up"));
    handle->SetFireDate(CurrentReferenceDateSeconds() - 1.0);
    NotificationServices::ScheduleLocalNotification(*handle);
    std::vector<LocalNotificationHandle*> scheduled = NotificationServices::GetScheduledLocalNotifications();
    EXPECT_EQ(1u, scheduled.size());
    for (LocalNotificationHandle* copy : scheduled)
        delete copy;

    NotificationServices::DeliverDueLocalNotifications();
    ASSERT_EQ(1, NotificationServices::GetLocalNotificationCount());
    EXPECT_TRUE(NotificationServices::GetScheduledLocalNotifications().empty());
    std::unique_ptr<LocalNotificationHandle> received(NotificationServices::CopyLocalNotification(0));
    ASSERT_TRUE(received);
    EXPECT_EQ("wake up", *received->GetText(LocalNotificationHandle::kAlertBody));
    received->SetText(LocalNotificationHandle::kAlertBody, std::nullopt);
    std::unique_ptr<LocalNotificationHandle> again(NotificationServices::CopyLocalNotification(0));
    EXPECT_EQ("wake up", *again->GetText(LocalNotificationHandle::kAlertBody)) << "each copy is its own";

    EXPECT_EQ(nullptr, NotificationServices::CopyLocalNotification(1));
    EXPECT_EQ(nullptr, NotificationServices::CopyLocalNotification(-1));
    NotificationServices::ClearLocalNotifications();
    EXPECT_EQ(0, NotificationServices::GetLocalNotificationCount());
}

TEST_F(NotificationServicesTest, AReceivedPushIsParsedAndCopiedWithItsUserInfo)
{
    PropertyListValue aps = PropertyListValue::Dictionary();
    aps.Set("alert", PropertyListValue::String("Your turn"));
    PropertyListValue payload = PropertyListValue::Dictionary();
    payload.Set("aps", aps);
    payload.Set("game", PropertyListValue::Integer(12));
    NotificationServices::DidReceiveRemoteNotification(payload);

    std::unique_ptr<RemoteNotificationData> copy(NotificationServices::CopyRemoteNotification(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ("Your turn", copy->alertBody);
    EXPECT_TRUE(copy->hasAction);
    ASSERT_TRUE(copy->userInfo);
    copy->userInfo->Set("game", PropertyListValue::Integer(99));
    std::unique_ptr<RemoteNotificationData> second(NotificationServices::CopyRemoteNotification(0));
    EXPECT_EQ(12, second->userInfo->Find("game")->IntValue());
    EXPECT_EQ(nullptr, NotificationServices::CopyRemoteNotification(1));
}

TEST(LocalNotificationHandleTest, AnEmptyHandleAnswersNothingAndTheCalendarTableBoundsSetting)
{
    std::unique_ptr<LocalNotificationHandle> handle(LocalNotificationHandle::Create());
    EXPECT_EQ(0, handle->GetRepeatCalendar()) << "the current calendar is Gregorian";
    handle->SetRepeatCalendar(10);
    EXPECT_EQ(10, handle->GetRepeatCalendar());
    handle->SetRepeatCalendar(11);
    EXPECT_EQ(10, handle->GetRepeatCalendar()) << "outside the table: unchanged";
    handle->SetRepeatCalendar(-1);
    EXPECT_EQ(10, handle->GetRepeatCalendar());

    handle->Release();
    handle->SetFireDate(5.0);
    handle->SetText(LocalNotificationHandle::kSoundName, std::string("bell"));
    EXPECT_EQ(0.0, handle->GetFireDate());
    EXPECT_FALSE(handle->GetText(LocalNotificationHandle::kSoundName));
    EXPECT_FALSE(handle->GetHasAction());
    EXPECT_EQ(0, handle->GetRepeatCalendar());
}
} // namespace
