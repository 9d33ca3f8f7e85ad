/*
 * Runs the publisher's dialogs and pages: the terms dialog, the legal pages, the store, rating and
 * leaderboard requests, and information alerts. Everything reaches the outside through the Setup,
 * whose screens hold what is shown and whose preferences keep the flags. With an openAddress hook,
 * pages open outside the program and the game goes on; without one they are presented on the
 * screens and the game is paused until they are closed. A legal page opened from the terms dialog
 * sets a preference flag, which brings the dialog back.
 */
#include "Classes/Social/SocialBinding.h"

#include <memory>
#include <sys/stat.h>

#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/Social/DesktopBrowser.h"
#include "Classes/Social/PlatformAlertView.h"
#include "Platform/Social/SocialScreens.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/PlatformIOS/Device/SmallPlatformFunctions.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Runtime/Player/Prefs/UserDefaults.h"
#include "Runtime/Player/Prefs/UserDefaultsValue.h"

namespace
{
// The publisher's settings.
const char* const kPublisherArtistIdentifier = "284882218";
// The store's page of the publisher's games, for the artist identifier, where no store sheet opens.
const char* const kPublisherStorePage = "https://apps.example.com/developer/id";
const char* const kRateThisGameAddress = "https://apps.example.com/app/id000000000?action=write-review";
const char* const kLegalPageAddress = "https://www.brindlewood.example.com/legal";
const char* const kPrivacySection = "#textBox_priv";
const char* const kTermsSection = "#textBox_tou_a";

const char* const kAcceptedKey = "AcceptedPublisherTerms";
const char* const kShownKey = "PublisherTermsShown";

// These are positions in the button list ShowAcceptanceDialog builds, so the two orders must
// change together.
const int kTermsButton = 0, kPrivacyButton = 1, kAcceptButton = 2;

// Made on first use, so it is ready whichever function asks first. Replacing the binding destroys
// the old one, so a reference taken from Shared() should not be kept across InstallShared.
std::unique_ptr<SocialBinding>& SharedSlot()
{
    static std::unique_ptr<SocialBinding> shared;
    return shared;
}

// Read only when Shared() builds its binding; setting it afterwards does not change a binding that
// exists.
bool s_SharedAcceptsAtOnce = false;
} // namespace

void SocialBinding::SetSharedAcceptsAtOnce(bool acceptsAtOnce)
{
    s_SharedAcceptsAtOnce = acceptsAtOnce;
}

SocialBinding& SocialBinding::Shared()
{
    std::unique_ptr<SocialBinding>& shared = SharedSlot();
    if (!shared)
    {
        static SocialScreens screens;
        Setup setup;
        setup.screens = &screens;
        setup.defaults = &UserDefaults::Standard();
        setup.setPaused = &NorvoSetPaused;
        setup.bundlePath = GetBundlePath();
        setup.alertShown = &ShowPlatformAlertView;
        // In the desktop's browser, or shown as text where there is none.
        setup.openAddress = [](const std::string& address)
        {
            OpenURL(address.c_str());
            // Asks for the shared binding when the address is opened, not when the hook is made,
            // so nothing here points at a binding still under construction.
            if (!OpenInDesktopBrowser(address))
                SocialBinding::Shared().ShowAddress(address);
        };
        setup.acceptsAtOnce = s_SharedAcceptsAtOnce;
        shared.reset(new SocialBinding(setup));
    }
    return *shared;
}

void SocialBinding::InstallShared(const Setup& setup)
{
    SharedSlot().reset(new SocialBinding(setup));
}

bool SocialBinding::AlertOnScreen()
{
    // Reads the slot directly, so that merely asking does not create the binding.
    const std::unique_ptr<SocialBinding>& shared = SharedSlot();
    return shared && shared->m_Setup.screens && shared->m_Setup.screens->ShownAlert() != 0;
}

bool SocialBinding::GetFlag(const char* key)
{
    UserDefaultsValue value;
    // A key that is missing or holds something other than a number reads as false, so a fresh
    // install has accepted nothing.
    return m_Setup.defaults->GetValue(key, value) && value.IsNumber() && value.IntValue() != 0;
}

void SocialBinding::SetFlag(const char* key, bool value)
{
    m_Setup.defaults->SetBool(key, value);
}

bool SocialBinding::TermsAccepted()
{
    return GetFlag(kAcceptedKey);
}

void SocialBinding::SetPaused(bool paused)
{
    // The hook is optional, but the preferences are written out either way, on resuming as well as
    // on pausing.
    if (m_Setup.setPaused)
        m_Setup.setPaused(paused);
    // Pausing is when the shell keeps the preferences safe.
    m_Setup.defaults->Synchronize();
}

void SocialBinding::DisplayTermsOfServicePrivacyPolicy()
{
    // These built-in texts are not remembered as the last ones, which is why PresentWebPage has a
    // branch for showing them again.
    ShowAcceptanceDialog("", "By using this game, you agree to Brindlewood's Terms of Use and Privacy Policy.",
                         "Terms of Use", "Privacy Policy", "Accept");
}

void SocialBinding::DisplayTermsOfServicePrivacyPolicy(const std::string& title, const std::string& message,
                                                       const std::string& termsButton, const std::string& privacyButton,
                                                       const std::string& acceptButton)
{
    // Kept so that the same dialog can come back after a legal page without the script passing its
    // texts again.
    m_HasLastTexts = true;
    m_LastHeader = title;
    m_LastMsg = message;
    m_LastTOU = termsButton;
    m_LastPP = privacyButton;
    m_LastAccept = acceptButton;
    ShowAcceptanceDialog(title, message, termsButton, privacyButton, acceptButton);
}

void SocialBinding::DisplayTermsOfServicePrivacyPolicyLast()
{
    if (m_HasLastTexts)
        ShowAcceptanceDialog(m_LastHeader, m_LastMsg, m_LastTOU, m_LastPP, m_LastAccept);
}

void SocialBinding::ShowAcceptanceDialog(const std::string& title, const std::string& message, const std::string& terms,
                                         const std::string& privacy, const std::string& accept)
{
    SocialScreens::Alert alert;
    alert.tag = kAcceptanceTag;
    alert.title = title;
    alert.message = message;
    alert.buttons = {terms, privacy, accept};
    // The callback holds this binding's address, so the binding must still be alive when the alert
    // is dismissed.
    alert.onDismiss = [this](int button) { AcceptanceDismissed(button); };
    int shown = m_Setup.screens->ShowAlert(alert);
    // Accepting at once presses the button in place of calling the alertShown hook, so no view is
    // asked for.
    if (m_Setup.acceptsAtOnce)
        m_Setup.screens->Press(shown, kAcceptButton);
    else
        AlertShown();
}

void SocialBinding::AlertShown()
{
    if (m_Setup.alertShown)
        m_Setup.alertShown();
}

void SocialBinding::AcceptanceDismissed(int button)
{
    // Acceptance is stored before the title screen is told, so a handler that asks TermsAccepted
    // finds it true. A button outside the three does nothing.
    if (button == kAcceptButton)
    {
        SetFlag(kAcceptedKey, true);
        SendPluginMessage("TitleScreenController", "AcceptedTerms", "didAccept");
    }
    else if (button == kPrivacyButton || button == kTermsButton)
    {
        // Marked before the page opens: a page opened outside the program brings the dialog back at once.
        SetFlag(kShownKey, true);
        if (button == kPrivacyButton)
            OpenPrivacyPolicy();
        else
            OpenTermsOfUse();
    }
}

void SocialBinding::OpenPrivacyPolicy()
{
    // The section is a fragment that moves the page to the right text. It is added to the online
    // address when connected and to the bundled copy otherwise.
    PresentWebPage(Connected() ? std::string(kLegalPageAddress) + kPrivacySection : LocalLegalPage(kPrivacySection));
}

void SocialBinding::OpenTermsOfUse()
{
    PresentWebPage(Connected() ? std::string(kLegalPageAddress) + kTermsSection : LocalLegalPage(kTermsSection));
}

std::string SocialBinding::LocalLegalPage(const char* section) const
{
    std::string path = m_Setup.bundlePath + "/Data/Raw/priv_tou.html";
    struct stat info;
    // A missing copy gives a page without an address, which loads nothing.
    if (stat(path.c_str(), &info) != 0)
        return std::string();
    // The section is left out of the stat above because it is part of the address, not of the
    // file's name.
    return "file://" + path + section;
}

void SocialBinding::PresentWebPage(const std::string& address)
{
    if (m_Setup.openAddress)
    {
        // Nothing here closes a page opened elsewhere: the game goes on, and the terms dialog, when one
        // of its links opened the page, shows again, so the player can still accept. It comes back first,
        // so that an address shown as text stands in front of it until read.
        if (GetFlag(kShownKey))
        {
            // Cleared first, so that one press on a link brings the dialog back once. Pressing
            // Privacy Policy sets the flag, arrives here, clears it, shows the dialog and then
            // opens the page; a page opened with the flag clear skips all this.
            SetFlag(kShownKey, false);
            if (m_HasLastTexts)
                DisplayTermsOfServicePrivacyPolicyLast();
            else
                DisplayTermsOfServicePrivacyPolicy();
        }
        m_Setup.openAddress(address);
        return;
    }
    // Stays paused until CloseWebView, which undoes this and looks at the same flag, left set
    // here, to decide whether the dialog returns.
    SetPaused(true);
    m_Setup.screens->PresentWebPage(address);
    ConsolePrintf("Did present web view\n");
}

void SocialBinding::CloseWebView()
{
    m_Setup.screens->DismissWebPage();
    SetPaused(false);
    // The flag is still set only when the terms dialog opened this page; other pages close
    // straight back to the game.
    if (GetFlag(kShownKey))
    {
        SetFlag(kShownKey, false);
        DisplayTermsOfServicePrivacyPolicyLast();
    }
}

void SocialBinding::ShowInformation(const std::string& title, const std::string& message)
{
    // Zero means the alert has not been made yet. The first call keeps its number, and later calls
    // show that same alert again with new texts, so a second notice replaces the first and does
    // not pile up on it.
    if (m_InformationAlert == 0)
    {
        SocialScreens::Alert alert;
        alert.title = title;
        alert.message = message;
        alert.buttons = {"OK"};
        m_InformationAlert = m_Setup.screens->ShowAlert(alert);
    }
    else
        m_Setup.screens->ShowAgain(m_InformationAlert, title, message);
    // Needed in both branches, since the view that draws alerts may be gone by the time one is
    // shown again.
    AlertShown();
}

void SocialBinding::ShowAddress(const std::string& address)
{
    // An alert of its own, so that the reused information alert does not take the place of another.
    SocialScreens::Alert alert;
    alert.title = "Web page";
    // The address is empty when LocalLegalPage finds no bundled copy, and the player then gets a
    // sentence in place of a blank alert.
    alert.message = address.empty() ? std::string("This page is not available.") : address;
    alert.buttons = {"OK"};
    m_Setup.screens->ShowAlert(alert);
    AlertShown();
}

void SocialBinding::DisplayAchievementsUnavailable()
{
    ShowInformation("Achievements Unavailable", "Please log in to Game Center to view achievements.");
}

void SocialBinding::DisplayLeaderboardsUnavailable()
{
    ShowInformation("Leaderboards Unavailable", "Please log in to Game Center to view leaderboards.");
}

void SocialBinding::OpenNoInternetAlertView()
{
    ShowInformation("No Network Connectivity", "An Internet connection is required.");
}

void SocialBinding::OpenInAppWarning()
{
    ShowInformation("In-App Purchases",
                    "This app includes the option for adults to unlock or buy additional in-game items with real money "
                    "to enhance game play. You may disable in-app purchases by adjusting your device settings.");
}

void SocialBinding::DisplayMorePublisherGames()
{
    if (m_Setup.openAddress)
    {
        // No store sheet here: the store's page of the same games opens outside the program, which
        // goes on as the device's game goes on under an open link.
        m_Setup.openAddress(std::string(kPublisherStorePage) + kPublisherArtistIdentifier);
        // The same line is logged on both paths, whether the page went outside or the sheet was
        // presented.
        ConsolePrintf("Did present\n");
        return;
    }
    SetPaused(true);
    m_Setup.screens->PresentStoreSheet(kPublisherArtistIdentifier);
    ConsolePrintf("Did present\n");
}

void SocialBinding::ProductViewControllerDidFinish()
{
    // The counterpart of the pause in DisplayMorePublisherGames: the sheet goes first, then the
    // game resumes.
    m_Setup.screens->DismissStoreSheet();
    SetPaused(false);
}

void SocialBinding::DisplayRateThisGame()
{
    // The screens are told of the address in both setups; the hook, where there is one, is what
    // opens it outside. Nothing is paused.
    m_Setup.screens->OpenAddress(kRateThisGameAddress);
    if (m_Setup.openAddress)
        m_Setup.openAddress(kRateThisGameAddress);
}

void SocialBinding::DisplayLeaderboards()
{
    // Unlike the store sheet, this does not pause the game here.
    m_Setup.screens->PresentLeaderboard("");
    ConsolePrintf("Did present\n");
}
