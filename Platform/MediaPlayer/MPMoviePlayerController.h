#pragma once
// A movie player: plays one clip, named by a URL, for the clip's length. Time moves only through
// MediaPlayerTick, which the shell calls on each pass of its loop with its clock. Playback ends with
// "MPMoviePlayerPlaybackDidFinishNotification" (object: the player; user info
// "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey": "0" the end was reached, "1" an error, "2" the
// user left) when the clip has played through, when it cannot be played (a missing or bad file; this
// machine has no network, so any non-file URL), or when the user leaves with the Done control;
// leaving full screen also posts "MPMoviePlayerDidExitFullscreenNotification". Observers may free
// the player while they are told. Main thread only.
#include <string>

#include "Platform/AVFoundation/MediaURL.h"
#include "Platform/AVFoundation/VideoClip.h"

extern const char* const kMPMoviePlayerPlaybackDidFinishNotification;
extern const char* const kMPMoviePlayerDidExitFullscreenNotification;
extern const char* const kMPMoviePlayerPlaybackDidFinishReasonUserInfoKey;

enum MPMovieControlStyle
{
    kMPMovieControlStyleNone = 0,
    kMPMovieControlStyleEmbedded = 1,
    kMPMovieControlStyleFullscreen = 2,
};

enum MPMovieScalingMode
{
    kMPMovieScalingModeNone = 0,
    kMPMovieScalingModeAspectFit = 1,
    kMPMovieScalingModeAspectFill = 2,
    kMPMovieScalingModeFill = 3,
};

enum MPMoviePlaybackState
{
    kMPMoviePlaybackStateStopped = 0,
    kMPMoviePlaybackStatePlaying = 1,
    kMPMoviePlaybackStatePaused = 2,
};

enum MPMovieFinishReason
{
    kMPMovieFinishReasonPlaybackEnded = 0,
    kMPMovieFinishReasonPlaybackError = 1,
    kMPMovieFinishReasonUserExited = 2,
};

struct MPBackgroundColor
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

class MPMoviePlayerController
{
  public:
    explicit MPMoviePlayerController(const std::string& contentURL);
    ~MPMoviePlayerController();
    MPMoviePlayerController(const MPMoviePlayerController&) = delete;
    MPMoviePlayerController& operator=(const MPMoviePlayerController&) = delete;

    const std::string& ContentURL() const { return m_URL; }
    int controlStyle = kMPMovieControlStyleEmbedded;
    int scalingMode = kMPMovieScalingModeAspectFit;
    MPBackgroundColor backgroundColor;

    void Play();
    void Pause();
    // Stops and rewinds; no notification.
    void Stop();
    MPMoviePlaybackState PlaybackState() const { return m_State; }
    // Seconds; 0 until the clip could be read.
    double Duration() const { return m_Clip.DurationSeconds(); }
    double CurrentPlaybackTime() const { return m_Position; }
    // Why the clip cannot be played; empty when it can (or has not been tried).
    const std::string& LoadError() const { return m_LoadError; }

    // The user pressed the Done control: only the full-screen and embedded styles show one. Answers
    // whether there was a control to press.
    bool PressDone();

    // The media clock moved by `seconds`: a playing clip advances and may end. Called by MediaPlayerTick.
    void Advance(double seconds);

  private:
    bool Load();
    void Finish(MPMovieFinishReason reason);

    std::string m_URL;
    VideoClip m_Clip;
    std::string m_LoadError;
    bool m_Loaded = false;
    bool m_ErrorPending = false;
    MPMoviePlaybackState m_State = kMPMoviePlaybackStateStopped;
    double m_Position = 0.0;
};

// Advances every live player to the shell clock's `nowSeconds` (the first call only sets the start).
void MediaPlayerTick(double nowSeconds);
// Forgets the clock's last reading (between runs).
void ResetMediaPlayerClock();
