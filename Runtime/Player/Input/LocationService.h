#pragma once
// The location service and compass over the location kit: one manager, made on first use, serves
// both; its delegate keeps the latest fix and heading, and two status words say where each service
// stands (0 stopped, 1 starting, 2 running, 3 failed). Main thread only.

// The managed NorvoEngine.LocationInfo.
struct LocationInfo
{
    double timestamp;                                     // seconds since 1970-01-01
    float latitude, longitude;                            // degrees
    float altitude, horizontalAccuracy, verticalAccuracy; // metres
};

struct CompassData
{
    float magneticHeading, trueHeading; // degrees
    float headingAccuracy;              // never filled: always 0
    float rawX, rawY, rawZ;
    double timestamp; // seconds since 1970-01-01
};

enum LocationServiceStatus
{
    kLocationStopped = 0,
    kLocationStarting = 1,
    kLocationRunning = 2,
    kLocationFailed = 3,
};

bool IsLocationServiceEnabledByUser();
void SetLocationDesiredAccuracy(float metres);
void SetLocationDistanceFilter(float metres);
int StartLocationService();
int StopLocationService();
int GetLocationServiceStatus();
LocationInfo GetLastLocation();

void SetCompassEnabled(bool enabled);
bool IsCompassEnabled();
int GetCompassStatus();
CompassData GetCompassData();
void SetCompassData(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp);

// The manager dropped and every record and status back to the state at load; for the engine's reset and tests.
void ResetLocationService();
