#pragma once
// The game's social and legal plug-in: the plain functions its managed bridge imports by name from the
// program ("__Internal"). Main thread.
#define NORVO_SOCIAL_EXPORT __attribute__((visibility("default"), used))

extern "C"
{
    NORVO_SOCIAL_EXPORT bool _IsGameCenterAvailable();
    NORVO_SOCIAL_EXPORT void _DisplayMorePublisherGames();
    NORVO_SOCIAL_EXPORT void _DisplayAchievementsUnavailable();
    NORVO_SOCIAL_EXPORT void _DisplayLeaderboardsUnavailable();
    NORVO_SOCIAL_EXPORT void _DisplayLeaderboards();
    NORVO_SOCIAL_EXPORT void _DisplayRateThisGame();
    NORVO_SOCIAL_EXPORT void _OpenPrivacyPolicy();
    NORVO_SOCIAL_EXPORT void _OpenTermsOfUse();
    NORVO_SOCIAL_EXPORT void _OpenNotInternetAlertView();
    NORVO_SOCIAL_EXPORT void _OpenInAppWarning();
    NORVO_SOCIAL_EXPORT void _DisplayTOUPP();
    NORVO_SOCIAL_EXPORT void _DisplayTOUPPMessageLocal(const char* title, const char* message, const char* termsButton,
                                                       const char* privacyButton, const char* acceptButton);
}
