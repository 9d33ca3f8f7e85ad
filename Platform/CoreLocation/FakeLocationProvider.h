#pragma once
// A location provider for tests: it records what its manager was asked and delivers the fixes,
// headings and failures the test hands it to the manager's delegate.
#include <memory>
#include <vector>

#include "Platform/CoreLocation/CLLocationManager.h"

class FakeLocationProvider : public LocationProvider
{
  public:
    struct Calls
    {
        int authorizationRequests = 0;
        int locationStarts = 0;
        int locationStops = 0;
        int headingStarts = 0;
        int headingStops = 0;
        double desiredAccuracy = 0.0;
        double distanceFilter = 0.0;
    };

    bool servicesEnabled = true;
    bool headingAvailable = true;
    bool answersAuthorization = true;

    const Calls& Recorded() const { return m_Calls; }
    // Null without a manager or delegate yet.
    CLLocationManagerDelegate* Delegate() const { return m_Delegate; }
    void DeliverLocation(const CLLocation& location);
    void DeliverHeading(const CLHeading& heading);
    void DeliverFailure(int code);

    bool LocationServicesEnabled() override { return servicesEnabled; }
    bool HeadingAvailable() override { return headingAvailable; }
    std::unique_ptr<CLLocationManager> CreateManager() override;

  private:
    class Manager;
    Calls m_Calls;
    CLLocationManagerDelegate* m_Delegate = nullptr;
    CLLocation m_Previous;
};
