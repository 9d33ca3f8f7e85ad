/*
 * Keeps one atomic flag and one handler slot per platform event, both indexed by the event's
 * enumerator. Setters raise flags, possibly from another thread, and the per-frame delivery takes
 * each flag and calls its handler. The default handlers call static methods of engine classes by
 * name and do nothing while the scripting runtime is not up.
 */
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"

#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
std::atomic<bool> s_Pending[kPendingPlatformEventCount];

// The engine assembly may not carry the class (the platform's ad classes are optional): then no call.
void CallEngineStatic(const char* className, const char* methodName)
{
    if (!IsScriptingRuntimeInitialized())
        return;
    ScriptingClass* klass = Scripting::GetEngineClassInNamespace("NorvoEngine", className, true);
    if (!klass)
        return;
    ScriptingInvocation invocation(klass, methodName);
    if (invocation.Check())
        invocation.InvokeDiscardingException();
}

void FireDisplaysUpdated()
{
    CallEngineStatic("Display", "FireDisplaysUpdated");
}
void FireBannerWasClicked()
{
    CallEngineStatic("ADBannerView", "FireBannerWasClicked");
}
void FireBannerWasLoaded()
{
    CallEngineStatic("ADBannerView", "FireBannerWasLoaded");
}
void FireInterstitialWasLoaded()
{
    CallEngineStatic("ADInterstitialAd", "FireInterstitialWasLoaded");
}
} // namespace

// Created on first use with null slots. Callers get the live table, so an assignment takes effect
// at the next delivery.
PlatformEventHandlers& GetPlatformEventHandlers()
{
    static PlatformEventHandlers handlers;
    return handlers;
}

// Overwrites all five slots, including any set earlier. A null completion leaves the authorisation
// event without a handler.
void InstallDefaultPlatformEventHandlers(void (*completeUserAuthorization)())
{
    PlatformEventHandlers& handlers = GetPlatformEventHandlers();
    handlers.handlers[kDisplaysUpdatedEvent] = &FireDisplaysUpdated;
    handlers.handlers[kBannerClickedEvent] = &FireBannerWasClicked;
    handlers.handlers[kBannerLoadedEvent] = &FireBannerWasLoaded;
    handlers.handlers[kInterstitialLoadedEvent] = &FireInterstitialWasLoaded;
    handlers.handlers[kAuthorizationFinishedEvent] = completeUserAuthorization;
}

void SetDisplaysUpdatedPending()
{
    s_Pending[kDisplaysUpdatedEvent] = true;
}
void SetBannerClickedPending()
{
    s_Pending[kBannerClickedEvent] = true;
}
void SetBannerLoadedPending()
{
    s_Pending[kBannerLoadedEvent] = true;
}
void SetInterstitialLoadedPending()
{
    s_Pending[kInterstitialLoadedEvent] = true;
}
void SetAuthorizationFinishedPending()
{
    s_Pending[kAuthorizationFinishedEvent] = true;
}

bool IsPlatformEventPending(PendingPlatformEvent event)
{
    // Only looks, without clearing the flag. The count enumerator and values out of range answer
    // false.
    return event >= 0 && event < kPendingPlatformEventCount && s_Pending[event];
}

void DeliverPendingPlatformEvents()
{
    const PlatformEventHandlers& handlers = GetPlatformEventHandlers();
    // Delivery follows the order of the enumerators, so reordering them changes it. The flag is
    // taken even when the slot is null: the event is dropped, not kept for a handler installed
    // later.
    for (int event = 0; event < kPendingPlatformEventCount; ++event)
    {
        // Taken before the handler runs: a flag raised meanwhile (on another thread, or by the handler
        // itself) waits for the next frame instead of being lost.
        if (s_Pending[event].exchange(false) && handlers.handlers[event])
            handlers.handlers[event]();
    }
}

// Drops raised events without calling anyone; the handlers stay installed.
void ClearPendingPlatformEvents()
{
    for (std::atomic<bool>& pending : s_Pending)
        pending = false;
}
