// The plain functions the game's managed social bridge calls by name; each forwards to the shared
// SocialBinding. Main thread.
#include "Classes/Social/SocialPluginFunctions.h"

#include "Classes/Social/SocialBinding.h"

namespace
{
// Building a std::string from a null pointer is undefined behaviour, so a null argument becomes an
// empty text here.
std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}
} // namespace

// C linkage keeps the names unmangled, which is how the bridge finds them. The symbols carry no
// parameter types, so a changed signature still links and must be changed on the managed side too.
extern "C"
{
    // The local Game Center is part of every build.
    bool _IsGameCenterAvailable()
    {
        return true;
    }
    void _DisplayMorePublisherGames()
    {
        SocialBinding::Shared().DisplayMorePublisherGames();
    }
    void _DisplayAchievementsUnavailable()
    {
        SocialBinding::Shared().DisplayAchievementsUnavailable();
    }
    void _DisplayLeaderboardsUnavailable()
    {
        SocialBinding::Shared().DisplayLeaderboardsUnavailable();
    }
    void _DisplayLeaderboards()
    {
        SocialBinding::Shared().DisplayLeaderboards();
    }
    void _DisplayRateThisGame()
    {
        SocialBinding::Shared().DisplayRateThisGame();
    }
    void _OpenPrivacyPolicy()
    {
        SocialBinding::Shared().OpenPrivacyPolicy();
    }
    void _OpenTermsOfUse()
    {
        SocialBinding::Shared().OpenTermsOfUse();
    }
    void _OpenNotInternetAlertView()
    {
        SocialBinding::Shared().OpenNoInternetAlertView();
    }
    void _OpenInAppWarning()
    {
        SocialBinding::Shared().OpenInAppWarning();
    }
    void _DisplayTOUPP()
    {
        // Acceptance is asked for first, so a player who has already accepted sees no dialog from
        // this call.
        SocialBinding& binding = SocialBinding::Shared();
        if (!binding.TermsAccepted())
            binding.DisplayTermsOfServicePrivacyPolicy();
    }
    void _DisplayTOUPPMessageLocal(const char* title, const char* message, const char* termsButton,
                                   const char* privacyButton, const char* acceptButton)
    {
        // Unlike _DisplayTOUPP this does not ask TermsAccepted, so the request is passed on even
        // after an acceptance. The five texts are copied into strings before the call, and a null
        // one arrives empty.
        SocialBinding::Shared().DisplayTermsOfServicePrivacyPolicy(TextOrEmpty(title), TextOrEmpty(message),
                                                                   TextOrEmpty(termsButton), TextOrEmpty(privacyButton),
                                                                   TextOrEmpty(acceptButton));
    }
}
