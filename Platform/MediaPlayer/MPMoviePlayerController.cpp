/*
 * Plays movie clips on a clock handed in from outside. Each player adds itself to a shared list
 * when built and leaves it when destroyed; MediaPlayerTick walks that list and passes the elapsed
 * time to Advance. Play reads the clip when it is first needed, and Finish, reached from Advance
 * or PressDone, stops the player and posts the notification. Since observers may destroy players,
 * the list also tells whether a pointer may still be used.
 */
#include "Platform/MediaPlayer/MPMoviePlayerController.h"

#include <algorithm>
#include <vector>

#include "Platform/UIKit/NotificationCenter.h"

const char* const kMPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
const char* const kMPMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
const char* const kMPMoviePlayerPlaybackDidFinishReasonUserInfoKey = "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

namespace
{
std::vector<MPMoviePlayerController*> s_LivePlayers;
double s_LastTick = -1.0;

bool IsLivePlayer(const MPMoviePlayerController* player)
{
    return std::find(s_LivePlayers.begin(), s_LivePlayers.end(), player) != s_LivePlayers.end();
}
} // namespace

MPMoviePlayerController::MPMoviePlayerController(const std::string& contentURL) : m_URL(contentURL)
{
    s_LivePlayers.push_back(this);
}

MPMoviePlayerController::~MPMoviePlayerController()
{
    s_LivePlayers.erase(std::remove(s_LivePlayers.begin(), s_LivePlayers.end(), this), s_LivePlayers.end());
}

// A clip that was read stays loaded, while a failed read is tried again by the next Play that
// starts playback.
bool MPMoviePlayerController::Load()
{
    if (m_Loaded)
        return true;
    const std::string path = FilePathOfURL(m_URL);
    if (path.empty())
        m_LoadError = "no network here to stream " + m_URL;
    else if (ReadVideoClip(path, m_Clip, m_LoadError))
        m_Loaded = true;
    return m_Loaded;
}

void MPMoviePlayerController::Play()
{
    if (m_State == kMPMoviePlaybackStatePlaying)
        return;
    m_State = kMPMoviePlaybackStatePlaying;
    // As on the platform, a clip that cannot play reports so on a later pass, not inside Play.
    m_ErrorPending = !Load();
}

void MPMoviePlayerController::Pause()
{
    if (m_State == kMPMoviePlaybackStatePlaying)
        m_State = kMPMoviePlaybackStatePaused;
}

void MPMoviePlayerController::Stop()
{
    m_State = kMPMoviePlaybackStateStopped;
    m_Position = 0.0;
    m_ErrorPending = false;
}

bool MPMoviePlayerController::PressDone()
{
    if (controlStyle == kMPMovieControlStyleNone)
        return false;
    NotificationCenter::Default().Post(kMPMoviePlayerDidExitFullscreenNotification, this);
    // The observers just told may have destroyed or stopped this player, so the list is asked
    // before any member is read, and a stopped player gets no finish notification.
    if (IsLivePlayer(this) && m_State != kMPMoviePlaybackStateStopped)
        Finish(kMPMovieFinishReasonUserExited);
    return true;
}

void MPMoviePlayerController::Advance(double seconds)
{
    if (m_State != kMPMoviePlaybackStatePlaying)
        return;
    if (m_ErrorPending)
    {
        Finish(kMPMovieFinishReasonPlaybackError);
        return;
    }
    m_Position += std::max(seconds, 0.0);
    if (m_Position >= Duration())
    {
        m_Position = Duration();
        Finish(kMPMovieFinishReasonPlaybackEnded);
    }
}

void MPMoviePlayerController::Finish(MPMovieFinishReason reason)
{
    // The state is settled before the post, so an observer that looks at the player finds it
    // stopped and may call Play again.
    m_State = kMPMoviePlaybackStateStopped;
    m_ErrorPending = false;
    Notification notification;
    notification.name = kMPMoviePlayerPlaybackDidFinishNotification;
    notification.object = this;
    notification.userInfo[kMPMoviePlayerPlaybackDidFinishReasonUserInfoKey] = std::to_string(int(reason));
    // An observer may free this player: nothing of it is touched afterwards.
    NotificationCenter::Default().Post(notification);
}

void MediaPlayerTick(double nowSeconds)
{
    // A negative last reading means there is none yet: after a reset, ticks at 10.0 and 10.5 give
    // steps of 0 and 0.5.
    const double elapsed = s_LastTick < 0.0 ? 0.0 : nowSeconds - s_LastTick;
    s_LastTick = nowSeconds;
    // A player told of its end may free others: each is checked before it moves.
    const std::vector<MPMoviePlayerController*> players = s_LivePlayers;
    // Walking the copy keeps the loop valid when observers create or destroy players; one created
    // during this pass first moves on the next.
    for (MPMoviePlayerController* player : players)
        if (IsLivePlayer(player))
            player->Advance(elapsed);
}

void ResetMediaPlayerClock()
{
    s_LastTick = -1.0;
}
