/*
 * Lets a test stand in for the location hardware. Managers write their call counts, settings and
 * delegate into the provider that made them, so the records outlast a manager. Managers of one
 * provider share that state, and the last delegate set is the one the Deliver methods call
 * directly.
 */
#include "Platform/CoreLocation/FakeLocationProvider.h"

class FakeLocationProvider::Manager : public CLLocationManager
{
  public:
    explicit Manager(FakeLocationProvider& owner) : m_Owner(owner) {}
    void SetDelegate(CLLocationManagerDelegate* delegate) override { m_Owner.m_Delegate = delegate; }
    bool AnswersRequestWhenInUseAuthorization() override { return m_Owner.answersAuthorization; }
    void RequestWhenInUseAuthorization() override { ++m_Owner.m_Calls.authorizationRequests; }
    void SetDesiredAccuracy(double metres) override { m_Owner.m_Calls.desiredAccuracy = metres; }
    void SetDistanceFilter(double metres) override { m_Owner.m_Calls.distanceFilter = metres; }
    void StartUpdatingLocation() override { ++m_Owner.m_Calls.locationStarts; }
    void StopUpdatingLocation() override { ++m_Owner.m_Calls.locationStops; }
    void StartUpdatingHeading() override { ++m_Owner.m_Calls.headingStarts; }
    void StopUpdatingHeading() override { ++m_Owner.m_Calls.headingStops; }

  private:
    // A reference, so the provider must outlive its managers.
    FakeLocationProvider& m_Owner;
};

std::unique_ptr<CLLocationManager> FakeLocationProvider::CreateManager()
{
    return std::unique_ptr<CLLocationManager>(new Manager(*this));
}

void FakeLocationProvider::DeliverLocation(const CLLocation& location)
{
    // On the first delivery the previous location is a default, all-zero one, not null.
    if (m_Delegate)
        m_Delegate->DidUpdateToLocation(&location, &m_Previous);
    // Updated after the call, and also when there is no delegate.
    m_Previous = location;
}

void FakeLocationProvider::DeliverHeading(const CLHeading& heading)
{
    if (m_Delegate)
        m_Delegate->DidUpdateHeading(&heading);
}

void FakeLocationProvider::DeliverFailure(int code)
{
    if (m_Delegate)
        m_Delegate->DidFailWithError(code);
}
