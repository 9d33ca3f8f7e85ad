#include "Platform/iAd/AdInventory.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<AdLoadRequester*> s_AdRequests;
// The requests of the pass that runs; a requester freed meanwhile leaves this list too.
std::vector<AdLoadRequester*> s_AdRequestsAnswering;

void RemoveAdRequester(std::vector<AdLoadRequester*>& list, AdLoadRequester* requester)
{
    list.erase(std::remove(list.begin(), list.end(), requester), list.end());
}
} // namespace

AdInventory& GetAdInventory()
{
    static AdInventory inventory;
    return inventory;
}

AdPlatformFeatures& GetAdPlatformFeatures()
{
    static AdPlatformFeatures features;
    return features;
}

void RequestAdLoad(AdLoadRequester* requester)
{
    if (std::find(s_AdRequests.begin(), s_AdRequests.end(), requester) == s_AdRequests.end())
        s_AdRequests.push_back(requester);
}

void CancelAdLoad(AdLoadRequester* requester)
{
    RemoveAdRequester(s_AdRequests, requester);
    RemoveAdRequester(s_AdRequestsAnswering, requester);
}

int DeliverAdLoads()
{
    int answered = 0;
    // A delegate told of its load may free ads or ask again: requests made meanwhile wait for the next
    // pass, and each one is taken off before it is answered.
    s_AdRequestsAnswering.swap(s_AdRequests);
    while (!s_AdRequestsAnswering.empty())
    {
        AdLoadRequester* requester = s_AdRequestsAnswering.front();
        s_AdRequestsAnswering.erase(s_AdRequestsAnswering.begin());
        ++answered;
        const AdInventory& inventory = GetAdInventory();
        if (inventory.hasFill)
            requester->AdLoaded();
        else
            requester->AdFailed(inventory.noFillError);
    }
    return answered;
}

void ResetAdKit()
{
    s_AdRequests.clear();
    s_AdRequestsAnswering.clear();
    GetAdInventory() = AdInventory();
    GetAdPlatformFeatures() = AdPlatformFeatures();
}
