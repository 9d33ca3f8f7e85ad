/*
 * Drives the location and compass services through a fake provider, which records the calls it
 * receives and delivers fixes, headings and failures on demand. A start only moves a service to
 * the starting state; the first delivery from the provider makes it run. Service state, the
 * provider pointer and the sensor orientation settings are global, so the fixture restores them
 * around each test.
 */
#include <gtest/gtest.h>

#include "Platform/CoreLocation/FakeLocationProvider.h"
#include "Runtime/Player/Input/LocationService.h"
#include "Runtime/Player/Input/SensorOrientation.h"

namespace
{
class Location : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetLocationService();
        SetLocationProvider(&m_Provider);
    }
    void TearDown() override
    {
        // The reset runs while the provider is still installed; the pointer is then cleared
        // because m_Provider dies with the fixture.
        ResetLocationService();
        SetLocationProvider(nullptr);
        SetSensorContentOrientation(0);
        SetCompensateSensors(true);
    }
    FakeLocationProvider m_Provider;
};

TEST_F(Location, StartsStopsOnlyWhenRunningAndFixesMakeItRun)
{
    EXPECT_EQ(GetLastLocation().latitude, 0.0f);
    SetLocationDesiredAccuracy(10.0f);
    SetLocationDistanceFilter(20.0f);
    EXPECT_EQ(StartLocationService(), kLocationStarting);
    EXPECT_EQ(StartLocationService(), kLocationStarting); // both calls run the start steps
    EXPECT_EQ(m_Provider.Recorded().locationStarts, 2);
    EXPECT_EQ(m_Provider.Recorded().authorizationRequests, 2);
    // The accuracy and filter were set before the start, and they must have reached the provider
    // by now.
    EXPECT_EQ(m_Provider.Recorded().desiredAccuracy, 10.0);
    EXPECT_EQ(m_Provider.Recorded().distanceFilter, 20.0);
    EXPECT_EQ(StopLocationService(), kLocationStarting); // a stop while starting does nothing

    CLLocation fix;
    fix.timestamp = 1700000000.5;
    fix.latitude = 52.5;
    fix.longitude = 13.25;
    fix.altitude = 34;
    m_Provider.DeliverLocation(fix);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationRunning);
    EXPECT_EQ(GetLastLocation().timestamp, 1700000000.5);
    EXPECT_EQ(GetLastLocation().latitude, 52.5f);
    // Once the service runs, another start is a no-op: the recorded start count stays at 2.
    EXPECT_EQ(StartLocationService(), kLocationRunning);
    EXPECT_EQ(m_Provider.Recorded().locationStarts, 2);
    EXPECT_EQ(StopLocationService(), kLocationStopped);
    EXPECT_EQ(m_Provider.Recorded().locationStops, 1);
}

TEST_F(Location, FailureMarksBothServicesFailedAndAStartRetries)
{
    StartLocationService();
    SetCompassEnabled(true);
    m_Provider.DeliverFailure(1);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationFailed);
    EXPECT_EQ(GetCompassStatus(), kLocationFailed);
    // Failed is not a final state: a new start goes back to starting, as from stopped.
    EXPECT_EQ(StartLocationService(), kLocationStarting);
}

TEST_F(Location, HeadingsTurnWithTheContentAndAccuracyStaysZero)
{
    struct Case
    {
        int orientation;
        bool compensate;
        double heading;
        float expected;
    };
    // With compensation, orientations 1, 2, 3 and 4 add 0, 180, 90 and 270 degrees, and the result
    // is wrapped into one turn: 350 + 90 = 440 becomes 80, and -1 becomes 359. Without
    // compensation the heading passes through, so 10 stays 10 in orientation 4.
    const Case cases[] = {
        {3, true, 350, 80}, {1, true, -1, 359}, {2, true, 90, 270}, {4, true, 0, 270}, {4, false, 10, 10},
    };
    SetCompassEnabled(true);
    EXPECT_EQ(GetCompassStatus(), kLocationStarting);
    // Starting does not count as enabled; that takes a delivered heading, as the check after the
    // loop shows.
    EXPECT_FALSE(IsCompassEnabled());
    for (const Case& c : cases)
    {
        SetSensorContentOrientation(c.orientation);
        SetCompensateSensors(c.compensate);
        CLHeading heading;
        heading.magneticHeading = heading.trueHeading = c.heading;
        heading.x = 1;
        heading.y = 2;
        m_Provider.DeliverHeading(heading);
        EXPECT_FLOAT_EQ(GetCompassData().magneticHeading, c.expected) << c.orientation << " " << c.heading;
        EXPECT_FLOAT_EQ(GetCompassData().trueHeading, c.expected);
        EXPECT_EQ(GetCompassData().headingAccuracy, 0.0f);
    }
    EXPECT_TRUE(IsCompassEnabled());
    EXPECT_FALSE(m_Provider.Delegate()->ShouldDisplayHeadingCalibration());
    SetCompassEnabled(false);
    EXPECT_EQ(GetCompassStatus(), kLocationStopped);
    EXPECT_EQ(m_Provider.Recorded().headingStops, 1);
}

TEST_F(Location, NoHeadingHardwareLeavesTheCompassStopped)
{
    m_Provider.headingAvailable = false;
    SetCompassEnabled(true);
    EXPECT_EQ(GetCompassStatus(), kLocationStopped);
    // The availability check comes before the provider is asked to start, so no start is recorded.
    EXPECT_EQ(m_Provider.Recorded().headingStarts, 0);
}
} // namespace
