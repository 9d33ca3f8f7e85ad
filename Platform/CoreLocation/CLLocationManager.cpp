/*
 * Chooses between an installed provider and a built-in fallback. The fallback reports no services
 * but still makes a manager, whose methods do nothing, so callers can use it without a null check.
 */
#include "Platform/CoreLocation/CLLocationManager.h"

namespace
{
class SilentLocationManager : public CLLocationManager
{
  public:
    // The delegate is not even stored, so it is never called.
    void SetDelegate(CLLocationManagerDelegate*) override {}
    bool AnswersRequestWhenInUseAuthorization() override { return false; }
    void RequestWhenInUseAuthorization() override {}
    void SetDesiredAccuracy(double) override {}
    void SetDistanceFilter(double) override {}
    void StartUpdatingLocation() override {}
    void StopUpdatingLocation() override {}
    void StartUpdatingHeading() override {}
    void StopUpdatingHeading() override {}
};

class NoLocationServices : public LocationProvider
{
  public:
    bool LocationServicesEnabled() override { return false; }
    bool HeadingAvailable() override { return false; }
    std::unique_ptr<CLLocationManager> CreateManager() override
    {
        return std::unique_ptr<CLLocationManager>(new SilentLocationManager);
    }
};

NoLocationServices g_NoLocationServices;
LocationProvider* g_InstalledLocationProvider = nullptr;
} // namespace

LocationProvider& GetLocationProvider()
{
    return g_InstalledLocationProvider ? *g_InstalledLocationProvider : g_NoLocationServices;
}

void SetLocationProvider(LocationProvider* provider)
{
    // Just the pointer is kept: the provider must stay alive while installed, and null brings the
    // fallback back.
    g_InstalledLocationProvider = provider;
}
