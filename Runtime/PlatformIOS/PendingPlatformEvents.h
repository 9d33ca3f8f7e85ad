#pragma once
// Platform callbacks that must reach managed code arrive between frames, when scripts must not run;
// they only raise a pending flag, and the player loop's system-event step delivers every pending
// event once per frame, in a fixed order. Events of one kind before a delivery collapse into one.
// Setters 1 to 4 and the delivery run on the main thread; the authorisation flag may be raised from
// the platform's answering thread.
#include <atomic>

enum PendingPlatformEvent
{
    kDisplaysUpdatedEvent,
    kBannerClickedEvent,
    kBannerLoadedEvent,
    kInterstitialLoadedEvent,
    kAuthorizationFinishedEvent,
    kPendingPlatformEventCount
};

// Who hears each event: the managed handlers by default (Display.FireDisplaysUpdated,
// ADBannerView.FireBannerWasClicked, ADBannerView.FireBannerWasLoaded,
// ADInterstitialAd.FireInterstitialWasLoaded) and the capture authorisation's completion; a null
// slot drops its event. A test installs recorders.
struct PlatformEventHandlers
{
    void (*handlers[kPendingPlatformEventCount])() = {};
};
PlatformEventHandlers& GetPlatformEventHandlers();
// The managed handlers and, when given, the authorisation completion.
void InstallDefaultPlatformEventHandlers(void (*completeUserAuthorization)());

void SetDisplaysUpdatedPending();
void SetBannerClickedPending();
void SetBannerLoadedPending();
void SetInterstitialLoadedPending();
void SetAuthorizationFinishedPending();
bool IsPlatformEventPending(PendingPlatformEvent event);

// Called once per frame by the player loop. Each flag is cleared as its handler is called; a handler that
// throws in managed code is logged there and does not stop the others.
void DeliverPendingPlatformEvents();
void ClearPendingPlatformEvents();
