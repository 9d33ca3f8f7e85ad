#include "Platform/Notifications/LocalNotificationCenter.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
struct Delivered
{
    std::vector<std::string> bodies;
    LocalNotificationCenter* center = nullptr;
    bool scheduleFromCallback = false;
};

void Record(const PlatformLocalNotification& notification, void* userData)
{
    Delivered* delivered = static_cast<Delivered*>(userData);
    delivered->bodies.push_back(notification.alertBody.value_or(""));
    if (delivered->scheduleFromCallback)
    {
        delivered->scheduleFromCallback = false;
        PlatformLocalNotification late;
        late.alertBody = "from callback";
        late.fireDate = 0.0;
        delivered->center->Schedule(late);
    }
}

PlatformLocalNotification At(double seconds, const char* body, int32_t repeat = 0)
{
    PlatformLocalNotification notification;
    notification.fireDate = seconds;
    notification.alertBody = body;
    notification.repeatInterval = repeat;
    return notification;
}

class LocalNotificationCenterTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Delivered.center = &m_Center;
        m_Center.SetDeliveryCallback(&Record, &m_Delivered);
    }

    LocalNotificationCenter m_Center;
    Delivered m_Delivered;
};

TEST_F(LocalNotificationCenterTest, DueNotificationsArriveEarliestFirstAndLaterOnesWait)
{
    m_Center.Schedule(At(30.0, "third"));
    m_Center.Schedule(At(10.0, "first"));
    m_Center.Schedule(At(10.0, "second, same date"));
    m_Center.Schedule(At(100.0, "later"));

    m_Center.DeliverDue(30.0);
    EXPECT_EQ((std::vector<std::string>{"first", "second, same date", "third"}), m_Delivered.bodies);
    ASSERT_EQ(1u, m_Center.Scheduled().size());
    EXPECT_EQ("later", *m_Center.Scheduled()[0]->alertBody);
}

TEST_F(LocalNotificationCenterTest, SchedulingKeepsACopyThatACancelOfTheOriginalRemoves)
{
    PlatformLocalNotification notification = At(50.0, "original");
    m_Center.Schedule(notification);
    notification.alertBody = "changed after scheduling";
    EXPECT_EQ("original", *m_Center.Scheduled()[0]->alertBody);

    m_Center.Schedule(At(60.0, "other"));
    m_Center.Cancel(notification);
    ASSERT_EQ(1u, m_Center.Scheduled().size());
    EXPECT_EQ("other", *m_Center.Scheduled()[0]->alertBody);
    m_Center.CancelAll();
    EXPECT_TRUE(m_Center.Scheduled().empty());
}

TEST_F(LocalNotificationCenterTest, ARepeatingNotificationIsScheduledAgainForItsNextDateToCome)
{
    m_Center.Schedule(At(0.0, "daily", kCalendarUnitDay));
    m_Center.DeliverDue(3.5 * 86400.0);
    EXPECT_EQ(1u, m_Delivered.bodies.size()) << "missed repetitions are not delivered one by one";
    ASSERT_EQ(1u, m_Center.Scheduled().size());
    EXPECT_DOUBLE_EQ(4.0 * 86400.0, *m_Center.Scheduled()[0]->fireDate);
}

// A repetition far behind the present is found without stepping through every missed one (from year
// 1 by seconds that took billions of steps), and a fire date outside the calendar or not a number is
// delivered once and not repeated.
TEST_F(LocalNotificationCenterTest, RepeatsFromFarBehindOrOutsideTheCalendarEndAtOnce)
{
    const double now = 8.0e8; // 2026
    const double yearOne = -63113904000.0 + 0.5;
    struct Case
    {
        double fireDate;
        int32_t unit;
        bool repeats;
        double within; // the next date lies in (now, now + within]
    } cases[] = {
        {yearOne, kCalendarUnitSecond, true, 1.0},         {yearOne, kCalendarUnitWeek, true, 7 * 86400.0},
        {yearOne, kCalendarUnitMonth, true, 31 * 86400.0}, {-1e300, kCalendarUnitSecond, false, 0.0},
        {std::nan(""), kCalendarUnitDay, false, 0.0},      {-INFINITY, kCalendarUnitYear, false, 0.0},
    };
    for (const Case& c : cases)
    {
        m_Center.Reset();
        m_Center.SetDeliveryCallback(&Record, &m_Delivered);
        m_Delivered.bodies.clear();
        m_Center.Schedule(At(c.fireDate, "old"));
        m_Center.Schedule(At(c.fireDate, "old", c.unit));
        m_Center.DeliverDue(now);
        EXPECT_EQ(2u, m_Delivered.bodies.size()) << c.fireDate;
        ASSERT_EQ(c.repeats ? 1u : 0u, m_Center.Scheduled().size()) << c.fireDate;
        if (!c.repeats)
            continue;
        const double next = *m_Center.Scheduled()[0]->fireDate;
        EXPECT_GT(next, now) << c.unit;
        EXPECT_LE(next, now + c.within) << c.unit;
    }
}

TEST_F(LocalNotificationCenterTest, ANotificationScheduledByTheCallbackWaitsForTheNextDelivery)
{
    m_Center.PresentNow(At(1000.0, "now"));
    EXPECT_EQ((std::vector<std::string>{"now"}), m_Delivered.bodies) << "presented whatever its date";
    m_Center.Schedule(At(5.0, "due"));
    m_Delivered.scheduleFromCallback = true;
    m_Center.DeliverDue(10.0);
    EXPECT_EQ((std::vector<std::string>{"now", "due"}), m_Delivered.bodies);
    m_Center.DeliverDue(10.0);
    EXPECT_EQ((std::vector<std::string>{"now", "due", "from callback"}), m_Delivered.bodies);
}

TEST(NextRepeatDateTest, FixedUnitsAddTheirLengthAndCalendarUnitsFollowTheCalendar)
{
    // 2001-01-31 00:00 UTC, 30 days after the reference date.
    const double january31 = 30.0 * 86400.0;
    struct Case
    {
        int32_t unit;
        bool repeats;
        double next;
    } cases[] = {
        {kCalendarUnitSecond, true, january31 + 1.0},
        {kCalendarUnitMinute, true, january31 + 60.0},
        {kCalendarUnitHour, true, january31 + 3600.0},
        {kCalendarUnitDay, true, january31 + 86400.0},
        {kCalendarUnitWeek, true, january31 + 7 * 86400.0},
        // February 31 is March 3 in 2001.
        {kCalendarUnitMonth, true, (31.0 + 28.0 + 2.0) * 86400.0},
        {kCalendarUnitYear, true, 365.0 * 86400.0 + january31},
        {kCalendarUnitEra, false, 0.0},
        {0, false, 0.0},
        {12345, false, 0.0},
    };
    for (const Case& c : cases)
    {
        double next = 0.0;
        EXPECT_EQ(c.repeats, NextRepeatDate(january31, c.unit, next)) << c.unit;
        if (c.repeats)
        {
            EXPECT_DOUBLE_EQ(c.next, next) << c.unit;
        }
    }
}
} // namespace
