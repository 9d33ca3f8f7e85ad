#pragma once
// Where ads come from on this machine: a local inventory, no network. A banner or interstitial asks
// for an ad when it is made (and an interstitial again when it is remade); the requests are answered
// on the main thread by DeliverAdLoads, which the shell calls once per pass of its loop: each ad then
// loads, or fails with the inventory's error when it has no fill. Tests change the inventory.
#include <string>

struct AdInventory
{
    bool hasFill = true;
    std::string noFillError = "The operation couldn't be completed. Ad inventory unavailable";
};
AdInventory& GetAdInventory();

// What the ad framework of this system answers: ad types (medium rectangles) from system 6.0 on.
struct AdPlatformFeatures
{
    bool bannersAnswerAdType = true;
};
AdPlatformFeatures& GetAdPlatformFeatures();

class AdLoadRequester
{
  public:
    virtual ~AdLoadRequester() = default;
    virtual void AdLoaded() = 0;
    virtual void AdFailed(const std::string& error) = 0;
};
// A requester removes its request when it is freed.
void RequestAdLoad(AdLoadRequester* requester);
void CancelAdLoad(AdLoadRequester* requester);
// Main thread; answers how many requests were answered.
int DeliverAdLoads();
// Drops every request and restores the inventory and features (between runs).
void ResetAdKit();
