#pragma once
// The game's social and legal plug-in: the terms-of-use and privacy acceptance dialog, the legal
// pages (online, or the bundle's copy offline), the publisher's other games, the rate link and the
// information alerts. Accepting the terms is recorded in the user defaults and told to the game by a
// plug-in message. One shared instance (Shared); main thread only.
#include <functional>
#include <string>

class SocialScreens;
class UserDefaults;

class SocialBinding
{
  public:
    struct Setup
    {
        SocialScreens* screens = nullptr;
        UserDefaults* defaults = nullptr;
        std::function<void(bool paused)> setPaused; // the shell's pause entry; null does nothing
        std::function<bool()> connected;            // the internet is reachable; null answers true
        std::string bundlePath;                     // holds "Data/Raw/priv_tou.html"
        // Told after an alert shows, so that whoever draws the alerts can put them on screen; null: nobody.
        std::function<void()> alertShown;
        // Opens a web page outside the program (the shell's open-URL path): the legal pages, the rate
        // link and, in place of the store sheet, the store's page of the publisher's games. Null: the
        // screens' own web view and store sheet, which pause the game until they are closed.
        std::function<void(const std::string& address)> openAddress;
        // The terms dialog is accepted as soon as it shows (runs that need no dialog).
        bool acceptsAtOnce = false;
    };

    explicit SocialBinding(const Setup& setup) : m_Setup(setup) {}

    // Made on first use with the process's screens, standard user defaults and shell pause entry; its
    // alerts are drawn by the shell's alert view and its web pages open through the shell's open-URL path.
    static SocialBinding& Shared();
    // Whether the shared instance, when it is made, accepts the terms dialog at once (the shell's
    // --accept-terms); off by default.
    static void SetSharedAcceptsAtOnce(bool acceptsAtOnce);
    // Replaces the shared instance (tests, the shell's start-up).
    static void InstallShared(const Setup& setup);
    // Whether the shared instance, when there is one, has an alert on screen (it is not made for this).
    static bool AlertOnScreen();

    void DisplayTermsOfServicePrivacyPolicy();
    void DisplayTermsOfServicePrivacyPolicy(const std::string& title, const std::string& message,
                                            const std::string& termsButton, const std::string& privacyButton,
                                            const std::string& acceptButton);
    void DisplayTermsOfServicePrivacyPolicyLast();
    bool TermsAccepted();
    SocialScreens* Screens() const { return m_Setup.screens; }

    // Shows a web address as text in an alert with one button, where no browser can open it.
    void ShowAddress(const std::string& address);

    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
    void CloseWebView();

    void DisplayAchievementsUnavailable();
    void DisplayLeaderboardsUnavailable();
    void OpenNoInternetAlertView();
    void OpenInAppWarning();
    void DisplayMorePublisherGames();
    void ProductViewControllerDidFinish();
    void DisplayRateThisGame();
    void DisplayLeaderboards();

    static const int kAcceptanceTag = 33;

  private:
    void ShowAcceptanceDialog(const std::string& title, const std::string& message, const std::string& terms,
                              const std::string& privacy, const std::string& accept);
    void AcceptanceDismissed(int button);
    void ShowInformation(const std::string& title, const std::string& message);
    void AlertShown();
    void PresentWebPage(const std::string& address);
    std::string LocalLegalPage(const char* section) const;
    bool Connected() const { return !m_Setup.connected || m_Setup.connected(); }
    void SetPaused(bool paused);
    bool GetFlag(const char* key);
    void SetFlag(const char* key, bool value);

    Setup m_Setup;
    int m_InformationAlert = 0;
    bool m_HasLastTexts = false;
    std::string m_LastHeader, m_LastMsg, m_LastTOU, m_LastPP, m_LastAccept;
};
