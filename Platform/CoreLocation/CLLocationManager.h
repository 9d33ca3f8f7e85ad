#pragma once
// The location manager and its delegate. Updates are delivered to the delegate on the main thread
// (a provider calls the delegate from there). The process makes managers through one factory:
// CreateLocationManager answers the installed provider's manager, or one of a machine without
// location services (never enabled, no heading, no fix ever).
#include <memory>

struct CLLocation
{
    double timestamp = 0.0; // seconds since 1970-01-01
    double latitude = 0.0, longitude = 0.0;
    double altitude = 0.0;
    double horizontalAccuracy = 0.0, verticalAccuracy = 0.0;
};

struct CLHeading
{
    double magneticHeading = 0.0, trueHeading = 0.0; // degrees
    double x = 0.0, y = 0.0, z = 0.0;                // raw magnetometer values
    double timestamp = 0.0;                          // seconds since 1970-01-01
};

class CLLocationManagerDelegate
{
  public:
    virtual ~CLLocationManagerDelegate() = default;
    virtual void DidUpdateToLocation(const CLLocation* location, const CLLocation* previous) = 0;
    virtual void DidUpdateHeading(const CLHeading* heading) = 0;
    virtual bool ShouldDisplayHeadingCalibration() = 0;
    virtual void DidFailWithError(int code) = 0;
};

class CLLocationManager
{
  public:
    virtual ~CLLocationManager() = default;
    // Not owned.
    virtual void SetDelegate(CLLocationManagerDelegate* delegate) = 0;
    virtual bool AnswersRequestWhenInUseAuthorization() = 0;
    virtual void RequestWhenInUseAuthorization() = 0;
    virtual void SetDesiredAccuracy(double metres) = 0;
    virtual void SetDistanceFilter(double metres) = 0;
    virtual void StartUpdatingLocation() = 0;
    virtual void StopUpdatingLocation() = 0;
    virtual void StartUpdatingHeading() = 0;
    virtual void StopUpdatingHeading() = 0;
};

// What a machine offers: the class operations and the managers it makes.
class LocationProvider
{
  public:
    virtual ~LocationProvider() = default;
    virtual bool LocationServicesEnabled() = 0;
    virtual bool HeadingAvailable() = 0;
    virtual std::unique_ptr<CLLocationManager> CreateManager() = 0;
};

// The installed provider, else the one without location services. Not owned; main thread.
LocationProvider& GetLocationProvider();
void SetLocationProvider(LocationProvider* provider);
