/*
 * Presents a full-screen ad and pauses the engine by watching the main view. Show sets the state
 * to 1, the main view's disappearance moves it to 2 and pauses, and its return moves it to 0 and
 * resumes. The state is shared by the process while each ad has its own listener, so the first
 * listener to hear a change acts and the others find the state already moved.
 */
#include "Classes/Norvo/Ads/NorvoInterstitialAd.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/ModalPresentation.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Runtime/Foundation/Log/Console.h"

namespace
{
int s_InterstitialState = 0;
} // namespace

int InterstitialPresentationState()
{
    return s_InterstitialState;
}

void ResetInterstitialPresentationState()
{
    s_InterstitialState = 0;
}

NorvoInterstitialAd::NorvoInterstitialAd(ShellViewController* controller, bool autoReload)
    : m_PresentController(controller), m_AutoReload(autoReload)
{
    m_Listener.viewDidDisappear = [](const Notification&)
    {
        // Without this test the main view disappearing for any other reason would pause the engine
        // too.
        if (s_InterstitialState == 1)
        {
            NorvoSetPaused(true);
            s_InterstitialState = 2;
        }
    };
    m_Listener.viewWillAppear = [](const Notification&)
    {
        if (s_InterstitialState == 2)
        {
            NorvoSetPaused(false);
            s_InterstitialState = 0;
        }
    };
    // The listener is registered by address and is a member, so the destructor must remove it.
    AddMainViewControllerListener(&m_Listener);
    m_View.reset(new ADInterstitialAd());
    m_View->delegate = this;
}

NorvoInterstitialAd::~NorvoInterstitialAd()
{
    RemoveMainViewControllerListener(&m_Listener);
    if (m_View)
        m_View->delegate = nullptr;
}

void NorvoInterstitialAd::Show()
{
    // Set before presenting, so that a disappearance during the call already counts.
    s_InterstitialState = 1;
    if (m_View)
        m_View->PresentFromViewController(this);
}

void NorvoInterstitialAd::UnloadAD()
{
    // Detached first, so the view cannot call back into this object while it is being destroyed.
    if (m_View)
        m_View->delegate = nullptr;
    m_View.reset();
}

void NorvoInterstitialAd::ReloadAD()
{
    UnloadAD();
    m_View.reset(new ADInterstitialAd());
    m_View->delegate = this;
}

// Show passes this object as the presenter, which lets the ad open its modal view without knowing
// the controller.
void NorvoInterstitialAd::PresentModal()
{
    PresentModalViewController(m_PresentController, nullptr);
}

void NorvoInterstitialAd::DismissModal()
{
    DismissModalViewController(m_PresentController, nullptr);
}

bool NorvoInterstitialAd::InterstitialAdActionShouldBegin(ADInterstitialAd*, bool)
{
    return true;
}

void NorvoInterstitialAd::InterstitialAdDidFail(ADInterstitialAd*, const std::string& error)
{
    ConsolePrintf("ADInterstitialAd error: %s\n", error.c_str());
    // A failed ad is replaced whatever m_AutoReload says.
    ReloadAD();
}

void NorvoInterstitialAd::AdUsed()
{
    AppControllerOrientFromRootViewController();
    if (m_AutoReload)
        ReloadAD();
    else
        UnloadAD();
}

void NorvoInterstitialAd::InterstitialAdDidUnload(ADInterstitialAd*)
{
    AdUsed();
}

void NorvoInterstitialAd::InterstitialAdActionDidFinish(ADInterstitialAd*)
{
    AdUsed();
}

void NorvoInterstitialAd::InterstitialAdDidLoad(ADInterstitialAd*)
{
    NorvoADInterstitialLoaded();
}
