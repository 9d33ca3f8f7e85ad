/*
 * Builds push payloads as property lists, runs them through RemoteNotificationData::Parse and
 * compares the resulting fields. A shared helper wraps a given alert in "aps" with a fixed badge
 * and sound, so each test varies just the part it is about. One test covers the two forms of the
 * alert and the entries outside "aps"; the other replaces the badge with real numbers.
 */
#include "Platform/Notifications/RemoteNotificationData.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

namespace
{
PropertyListValue Payload(const PropertyListValue& alert, bool withExtra)
{
    PropertyListValue aps = PropertyListValue::Dictionary();
    aps.Set("alert", alert);
    aps.Set("badge", PropertyListValue::Integer(7));
    aps.Set("sound", PropertyListValue::String("chime.caf"));
    PropertyListValue payload = PropertyListValue::Dictionary();
    if (withExtra)
        payload.Set("level", PropertyListValue::Integer(3));
    // Without the extra entry this is the payload's single entry, which is why the badge test can
    // reach it as entries[0].
    payload.Set("aps", aps);
    return payload;
}

TEST(RemoteNotificationDataTest, TheAlertIsATextOrADictionary)
{
    RemoteNotificationData plain = RemoteNotificationData::Parse(Payload(PropertyListValue::String("Hi"), false));
    EXPECT_EQ("Hi", plain.alertBody);
    EXPECT_TRUE(plain.hasAction);
    EXPECT_EQ(7, plain.badgeNumber);
    EXPECT_EQ("chime.caf", plain.soundName);
    EXPECT_EQ(nullptr, plain.userInfo) << "only aps: no user info";

    PropertyListValue alert = PropertyListValue::Dictionary();
    alert.Set("body", PropertyListValue::String("Body"));
    // With no "show-view" key the action stays on, as for a plain text; the explicit false below
    // turns it off.
    RemoteNotificationData noShowView = RemoteNotificationData::Parse(Payload(alert, false));
    EXPECT_EQ("Body", noShowView.alertBody);
    EXPECT_TRUE(noShowView.hasAction);

    alert.Set("show-view", PropertyListValue::Bool(false));
    RemoteNotificationData hidden = RemoteNotificationData::Parse(Payload(alert, true));
    EXPECT_FALSE(hidden.hasAction);
    ASSERT_NE(nullptr, hidden.userInfo);
    ASSERT_EQ(1u, hidden.userInfo->entries.size());
    EXPECT_EQ("level", hidden.userInfo->entries[0].first);
    EXPECT_EQ(3, hidden.userInfo->entries[0].second.IntValue());
}
// A badge sent as a real number beyond the 32-bit range (or not a number) reads as the nearest
// value there is, never a conversion out of range.
TEST(RemoteNotificationDataTest, RealBadgesOutOfRangeSaturate)
{
    const struct
    {
        double real;
        int32_t badge;
    } cases[] = {{1e300, INT32_MAX}, {-1e300, INT32_MIN}, {std::nan(""), 0}, {2147483647.5, INT32_MAX}, {-3.9, -3}};
    for (const auto& c : cases)
    {
        PropertyListValue badge = PropertyListValue::Integer(0, 'd');
        badge.real = c.real;
        PropertyListValue payload = Payload(PropertyListValue::String("x"), false);
        // The helper has already set badge 7, so this has to replace that value.
        payload.entries[0].second.Set("badge", badge);
        EXPECT_EQ(c.badge, RemoteNotificationData::Parse(payload).badgeNumber) << c.real;
    }
}
} // namespace
