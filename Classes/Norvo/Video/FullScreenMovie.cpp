/*
 * Plays one full-screen movie at a time over the paused engine. StartFullScreenMovie turns the
 * path into a URL, marks the movie as playing, pauses the engine and queues the real start on the
 * main queue, where MoviePlayerContext creates, presents and plays it. Playback end, leaving full
 * screen, a cancelling touch, StopFullScreenMovie and a failed start all end in
 * MoviePlayerContext::Finish, which undoes what was set up. The global context pointer and the
 * playing flag are shared by these paths, so they must change together.
 */
#include "Classes/Norvo/Video/FullScreenMovie.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/Display/ModalPresentation.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/Norvo/Video/NorvoVideoViewController.h"
#include "Platform/AVFoundation/MainQueue.h"
#include "Platform/MediaPlayer/MPMoviePlayerController.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Platform/UIKit/TouchBatch.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/PlayerState.h"

namespace
{
const char* const kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

struct MovieControlRow
{
    int controlStyle;
    bool cancelOnTouch;
};
// Indexed by control mode. Modes 2 and 3 both hide the controls and differ only in whether a touch
// cancels the movie.
const MovieControlRow kMovieControlRows[4] = {{kMPMovieControlStyleFullscreen, false},
                                              {kMPMovieControlStyleEmbedded, false},
                                              {kMPMovieControlStyleNone, true},
                                              {kMPMovieControlStyleNone, false}};

const MovieControlRow& MovieControlRowFor(int controlMode)
{
    // A mode outside 0 to 3, such as -1 or 7, falls back to row 0, the full-screen controls.
    return kMovieControlRows[controlMode >= 0 && controlMode < 4 ? controlMode : 0];
}

ShellViewController* MovieRootViewController()
{
    return GetAppRootViewController();
}

class MoviePlayerContext;
// The context of the movie playing (or starting); one at a time.
std::shared_ptr<MoviePlayerContext> s_CurrentMovieContext;
// True from the start request, before any player exists, until Finish or ResetFullScreenMovie. It
// is what refuses a second start.
bool s_MovieIsPlaying = false;
void (*s_MovieStartHook)() = nullptr;

// A transparent view over the whole window: a touch that ends on it cancels the movie.
struct CancelMovieView
{
    MoviePlayerContext* moviePlayerContext = nullptr; // not retained
};

// Owned through s_CurrentMovieContext, with short-lived extra owners during calls. The
// notification observers hold a bare `this`, so they must be removed before the context goes.
class MoviePlayerContext
{
  public:
    MoviePlayerContext(const MPBackgroundColor& color, int controlStyle, int scalingMode, bool cancelOnTouch)
        : m_BackgroundColor(color), m_ControlStyle(controlStyle), m_ScalingMode(scalingMode),
          m_CancelOnTouch(cancelOnTouch)
    {
    }
    void ActuallyStartTheMovie(const std::string& url);
    void Stop() { Finish(); }
    void Finish();
    bool HasCancelView() const { return m_AuxView != nullptr; }
    MPMoviePlayerController* MoviePlayer() const { return m_MoviePlayer; }

  private:
    void MoviePlayBackDidFinish() { Finish(); }

    MPMoviePlayerController* m_MoviePlayer = nullptr; // the movie view controller's
    std::unique_ptr<NorvoVideoViewController> m_MovieController;
    std::unique_ptr<CancelMovieView> m_AuxView;
    MPBackgroundColor m_BackgroundColor;
    int m_ControlStyle;
    int m_ScalingMode;
    bool m_CancelOnTouch;
    bool m_Presented = false;
};

void MoviePlayerContext::ActuallyStartTheMovie(const std::string& url)
{
    NorvoVideoViewController::Initialize();
    m_MovieController = NorvoVideoViewController::Create(url);
    m_MoviePlayer = m_MovieController ? m_MovieController->MoviePlayer() : nullptr;
    if (!m_MoviePlayer)
    {
        // Nothing can be shown, so no movie view will go away to resume the engine: the attempt ends here.
        Finish();
        return;
    }
    m_MoviePlayer->backgroundColor = m_BackgroundColor;
    m_MoviePlayer->controlStyle = m_ControlStyle;
    m_MoviePlayer->scalingMode = m_ScalingMode;
    NotificationCenter& center = NotificationCenter::Default();
    const void* player = m_MoviePlayer;
    // Other players post the same notifications, so the sender is compared with this movie's
    // player. The address is captured by value and only compared, never followed.
    auto finished = [this, player](const Notification& notification)
    {
        if (notification.object == player)
            MoviePlayBackDidFinish();
    };
    center.AddObserver(this, kMPMoviePlayerPlaybackDidFinishNotification, finished);
    center.AddObserver(this, kMPMoviePlayerDidExitFullscreenNotification, finished);
    // Playback resumes after a route change has paused it.
    center.AddObserver(this, kAudioSessionRouteChangeNotification,
                       [this](const Notification&)
                       {
                           if (m_MoviePlayer)
                               m_MoviePlayer->Play();
                       });
    PresentModalViewController(MovieRootViewController(), m_MovieController.get());
    // Tells Finish that there is a view to dismiss, and that its disappearance will resume the
    // engine.
    m_Presented = true;
    m_MoviePlayer->Play();
    if (m_CancelOnTouch)
    {
        m_AuxView.reset(new CancelMovieView());
        m_AuxView->moviePlayerContext = this;
    }
}

// Each member is cleared as it is handled, so a later call finds nothing left to tear down. It
// also copes with a context that was never started: with no player or controller, only the globals
// and the pause state are dealt with.
void MoviePlayerContext::Finish()
{
    // Kept alive to the end of this call: the current context's last owner may be the global.
    std::shared_ptr<MoviePlayerContext> keep = s_CurrentMovieContext;
    // A context that is no longer the current one must not clear its successor's pointer.
    if (s_CurrentMovieContext.get() == this)
        s_CurrentMovieContext.reset();
    m_AuxView.reset();
    if (m_MoviePlayer)
    {
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
        NotificationCenter::Default().RemoveObserver(this);
        m_MoviePlayer = nullptr;
    }
    const bool presented = m_Presented;
    m_Presented = false;
    if (m_MovieController)
    {
        // Moved out of the member before dismissal, so code reached from the dismissal no longer
        // finds a controller here.
        std::unique_ptr<NorvoVideoViewController> controller = std::move(m_MovieController);
        if (presented)
            DismissModalViewController(MovieRootViewController(), controller.get());
        // Freed later: this may run inside its player's own notification.
        NorvoVideoViewController* released = controller.release();
        DispatchAsyncMain([released]() { delete released; });
    }
    // The flag is cleared before the engine is resumed, so a new movie can be started from then
    // on. If it was already false, this call has no pause to undo.
    const bool wasPlaying = s_MovieIsPlaying;
    s_MovieIsPlaying = false;
    // The movie view's disappearance resumes the engine; without one (the movie could not be made, or
    // was stopped before it started) the engine would stay paused.
    if (!presented && wasPlaying)
        NorvoSetPaused(false);
}
} // namespace

int MovieControlStyleForMode(int controlMode)
{
    return MovieControlRowFor(controlMode).controlStyle;
}

bool MovieCancelsOnTouch(int controlMode)
{
    return MovieControlRowFor(controlMode).cancelOnTouch;
}

bool PlayFullScreenMovie(const std::string& path, const uint8_t color[4], int controlMode, int scalingMode)
{
    // Text containing "://" counts as a URL, so "intro.mp4" is treated as a file. The result is
    // true even when the start is refused because of an empty path or a movie already playing.
    StartFullScreenMovie(path, color, controlMode, scalingMode, path.find("://") != std::string::npos);
    return true;
}

std::string MovieURLFromPath(const std::string& path, bool isURL)
{
    if (isURL)
        return path;
    std::string bundle = GetBundlePath();
    if (!bundle.empty() && bundle.back() != '/' && (path.empty() || path.front() != '/'))
        bundle += '/';
    return "file://" + bundle + path;
}

void StartFullScreenMovie(const std::string& path, const uint8_t color[4], int controlMode, int scalingMode, bool isURL)
{
    if (s_MovieIsPlaying || path.empty())
        return;
    const bool inRawFolder = !isURL && path[0] != '/';
    std::string url;
    // The engine's data folder is the bundle's "Data" on the device; a player started on another data
    // folder finds its movies in that folder's "Raw".
    if (inRawFolder && !GetBasePath().empty())
        url = "file://" + AppendPathName(AppendPathName(GetBasePath(), "Raw"), path);
    else
        url = MovieURLFromPath(inRawFolder ? "Data/Raw/" + path : path, isURL);
    MPBackgroundColor background;
    // Bytes are scaled to the range 0 to 1: 255 gives 1.0 and 51 gives 0.2.
    background.r = color[0] / 255.0f;
    background.g = color[1] / 255.0f;
    background.b = color[2] / 255.0f;
    background.a = color[3] / 255.0f;
    // Runs only for accepted starts, and before the flag is set, so IsFullScreenMoviePlaying is
    // still false inside the hook.
    if (s_MovieStartHook)
        s_MovieStartHook();

    std::shared_ptr<MoviePlayerContext> context = std::make_shared<MoviePlayerContext>(
        background, MovieControlStyleForMode(controlMode), scalingMode, MovieCancelsOnTouch(controlMode));
    // The flag, the context and the pause are set before the start is queued, so a second request
    // made in between is refused and the engine is already paused when the movie appears.
    s_MovieIsPlaying = true;
    s_CurrentMovieContext = context;
    PlayerSetPause(kPlayerPaused);
    // A weak reference keeps the queued start from prolonging a stopped movie's life. The
    // comparison with the current context also rejects an old start once another movie has taken
    // its place.
    std::weak_ptr<MoviePlayerContext> weak = context;
    DispatchAsyncMain(
        [weak, url]()
        {
            // A movie stopped before its start pass has nothing left to start.
            std::shared_ptr<MoviePlayerContext> starting = weak.lock();
            if (starting && starting == s_CurrentMovieContext)
                starting->ActuallyStartTheMovie(url);
        });
}

void StopFullScreenMovie()
{
    // The local copy keeps the context alive while Stop clears the global pointer.
    if (std::shared_ptr<MoviePlayerContext> context = s_CurrentMovieContext)
        context->Stop();
}

bool IsFullScreenMoviePlaying()
{
    return s_MovieIsPlaying;
}

// Claims the whole batch while a player exists, whether or not a touch cancels the movie. Between
// the request and the queued start there is no player yet, so touches are not claimed.
bool FullScreenMovieHandlesTouches(const UITouchBatch& batch)
{
    std::shared_ptr<MoviePlayerContext> context = s_CurrentMovieContext;
    if (!context || !context->MoviePlayer())
        return false;
    if (context->HasCancelView())
        for (const UITouchRecord& touch : batch.touches)
            if (touch.phase == 3)
            {
                context->Stop();
                break;
            }
    return true;
}

MPMoviePlayerController* CurrentFullScreenMoviePlayer()
{
    return s_CurrentMovieContext ? s_CurrentMovieContext->MoviePlayer() : nullptr;
}

// Drops the state without going through Finish: no view is dismissed and the engine's pause is
// left as it is. The observers go first because they hold the context's bare address. The start
// hook stays installed.
void ResetFullScreenMovie()
{
    if (s_CurrentMovieContext)
        NotificationCenter::Default().RemoveObserver(s_CurrentMovieContext.get());
    s_CurrentMovieContext.reset();
    s_MovieIsPlaying = false;
}

// One hook is kept: a new one replaces the last, and null turns it off.
void SetFullScreenMovieStartHook(void (*hook)())
{
    s_MovieStartHook = hook;
}
