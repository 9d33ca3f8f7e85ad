/*
 * Runs location updates and the compass through one shared platform manager and keeps the latest
 * values of both in g_Location. The start calls set a status to starting, and the first delegate
 * callback moves it to running, or to failed on an error. Accuracy and distance filter are stored
 * beforehand and handed to the manager when the service starts. The getters return copies of the
 * stored records and never ask the platform for a new fix.
 */
#include "Runtime/Player/Input/LocationService.h"

#include <cmath>
#include <memory>

#include "Platform/CoreLocation/CLLocationManager.h"
#include "Runtime/Player/Input/SensorOrientation.h"

namespace
{
const float kAccuracyKilometer = 1000.0f;

// The two statuses move separately, except that a failure sets both.
struct LocationState
{
    std::unique_ptr<CLLocationManager> manager;
    int locationStatus = kLocationStopped;
    int headingStatus = kLocationStopped;
    float desiredAccuracy = kAccuracyKilometer;
    float distanceFilter = 500.0f;
    LocationInfo location = {};
    CompassData compass = {};
};

LocationState g_Location;

// Turns a heading by the content orientation. With orientation 3, a heading of 30 becomes 30 + 360
// - 270 = 120.
float HeadingForContent(float heading)
{
    if (!GetCompensateSensors())
        return heading;
    float d = 0.0f;
    switch (GetSensorContentOrientation())
    {
    case 2:
        d = -180.0f;
        break;
    case 3:
        d = -270.0f;
        break;
    case 4:
        d = -90.0f;
        break;
    default:
        break;
    }
    // fmod keeps the sign of its first argument, so 360 is added first: heading 30 in orientation
    // 2 would otherwise give -150 instead of 210.
    return std::fmod((heading + 360.0f) + d, 360.0f);
}

class LocationServiceDelegate : public CLLocationManagerDelegate
{
  public:
    void DidUpdateToLocation(const CLLocation* location, const CLLocation*) override
    {
        g_Location.locationStatus = kLocationRunning;
        // A null location still counts as an update: the status becomes running and the record
        // takes the values of a default-constructed CLLocation.
        CLLocation fix;
        if (location)
            fix = *location;
        LocationInfo& info = g_Location.location;
        // The time stays a double because a float near 1.7 billion seconds has steps of 128
        // seconds. Latitude and longitude are narrowed, which costs up to about 0.000015 degrees
        // between neighbouring values.
        info.timestamp = fix.timestamp;
        info.latitude = static_cast<float>(fix.latitude);
        info.longitude = static_cast<float>(fix.longitude);
        info.altitude = static_cast<float>(fix.altitude);
        info.horizontalAccuracy = static_cast<float>(fix.horizontalAccuracy);
        info.verticalAccuracy = static_cast<float>(fix.verticalAccuracy);
    }

    void DidUpdateHeading(const CLHeading* heading) override
    {
        g_Location.headingStatus = kLocationRunning;
        CLHeading h;
        if (heading)
            h = *heading;
        // The raw field vector and the two headings follow the same compensation switch and
        // orientation, so they agree with each other.
        const Vector3f raw =
            CompensateSensorVector(Vector3f(static_cast<float>(h.x), static_cast<float>(h.y), static_cast<float>(h.z)));
        SetCompassData(HeadingForContent(static_cast<float>(h.magneticHeading)),
                       HeadingForContent(static_cast<float>(h.trueHeading)), raw.x, raw.y, raw.z, h.timestamp);
    }

    // The platform's calibration screen is never asked for.
    bool ShouldDisplayHeadingCalibration() override { return false; }

    // One manager serves both services and the error is not told apart, so both are marked failed.
    // Either can be started again from that state.
    void DidFailWithError(int) override
    {
        g_Location.locationStatus = kLocationFailed;
        g_Location.headingStatus = kLocationFailed;
    }
};

LocationServiceDelegate g_LocationDelegate;

// Creates the manager on first use and attaches the delegate before anyone can start updates. The
// reference is good until ResetLocationService.
CLLocationManager& GetLocationManager()
{
    if (!g_Location.manager)
    {
        g_Location.manager = GetLocationProvider().CreateManager();
        g_Location.manager->SetDelegate(&g_LocationDelegate);
    }
    return *g_Location.manager;
}
} // namespace

bool IsLocationServiceEnabledByUser()
{
    return GetLocationProvider().LocationServicesEnabled();
}

// Stored for the next start; a service that is already running keeps the accuracy it was started
// with.
void SetLocationDesiredAccuracy(float metres)
{
    g_Location.desiredAccuracy = metres;
}

void SetLocationDistanceFilter(float metres)
{
    g_Location.distanceFilter = metres;
}

int StartLocationService()
{
    // Just the running state returns early, so a call after a failure goes through the whole start
    // again.
    if (g_Location.locationStatus == kLocationRunning)
        return g_Location.locationStatus;
    CLLocationManager& manager = GetLocationManager();
    if (manager.AnswersRequestWhenInUseAuthorization())
        manager.RequestWhenInUseAuthorization();
    // Set before updating begins, so that the first fixes already follow them.
    manager.SetDesiredAccuracy(g_Location.desiredAccuracy);
    manager.SetDistanceFilter(g_Location.distanceFilter);
    manager.StartUpdatingLocation();
    g_Location.locationStatus = kLocationStarting;
    return kLocationStarting;
}

int StopLocationService()
{
    if (g_Location.locationStatus == kLocationRunning)
    {
        GetLocationManager().StopUpdatingLocation();
        g_Location.locationStatus = kLocationStopped;
    }
    return g_Location.locationStatus;
}

int GetLocationServiceStatus()
{
    return g_Location.locationStatus;
}

LocationInfo GetLastLocation()
{
    return g_Location.location;
}

void SetCompassEnabled(bool enabled)
{
    // Without heading hardware the request is dropped and the status stays as it was.
    if (enabled && g_Location.headingStatus != kLocationRunning && GetLocationProvider().HeadingAvailable())
    {
        GetLocationManager().StartUpdatingHeading();
        g_Location.headingStatus = kLocationStarting;
    }
    else if (!enabled && g_Location.headingStatus == kLocationRunning)
    {
        GetLocationManager().StopUpdatingHeading();
        g_Location.headingStatus = kLocationStopped;
    }
}

// True once a heading has arrived; while the compass is still starting this is false, and
// GetCompassStatus tells the two apart.
bool IsCompassEnabled()
{
    return g_Location.headingStatus == kLocationRunning;
}

int GetCompassStatus()
{
    return g_Location.headingStatus;
}

CompassData GetCompassData()
{
    return g_Location.compass;
}

void SetCompassData(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp)
{
    CompassData& c = g_Location.compass;
    c.magneticHeading = magneticHeading;
    c.trueHeading = trueHeading;
    c.rawX = rawX;
    c.rawY = rawY;
    c.rawZ = rawZ;
    c.timestamp = timestamp;
}

void ResetLocationService()
{
    g_Location.manager.reset();
    // Assigning a fresh state also restores the 1000 metre accuracy and the 500 metre filter.
    g_Location = LocationState();
}
