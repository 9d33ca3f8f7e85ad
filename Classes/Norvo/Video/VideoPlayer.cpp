/*
 * Loads a movie asset, waits for two separate signals before it counts as ready, then plays it
 * into a view or pulls frames into a texture. LoadVideo leads to PrepareAsset, whose observers
 * feed BothReadyCheck; Play and SetAudioVolume refuse to work until that has set m_PlayerReady.
 * For texture playback the AVPlayer supplies the clock while a separate asset reader supplies the
 * pictures, and CurFrameTexture moves the reader forward to match the clock. UnloadPlayer takes
 * all of this down and clears the ready flags, so a new load starts from the beginning.
 */
#include "Classes/Norvo/Video/VideoPlayer.h"

#include "Classes/Norvo/Video/VideoPlayerView.h"
#include "Classes/ShellEnvironment.h"
#include "Platform/AVFoundation/MediaBuffers.h"
#include "Platform/AVFoundation/MediaURL.h"
#include "Runtime/Foundation/Log/Console.h"

namespace
{
// One flag for all players: the route observer of whichever player is registered sets it, and
// CurFrameTexture of every player reads it.
bool s_AudioRouteChanged = false;
} // namespace

bool VideoPlayerAudioRouteChanged()
{
    return s_AudioRouteChanged;
}

void ResetVideoPlayerAudioRouteChanged()
{
    s_AudioRouteChanged = false;
}

VideoPlayer::VideoPlayer() : m_Alive(std::make_shared<bool>(true))
{
    ResetTimes();
}

VideoPlayer::~VideoPlayer()
{
    *m_Alive = false;
    UnloadPlayer();
}

void VideoPlayer::ResetTimes()
{
    // With m_CurTime at zero, CurFrameTexture reads no sample until the player's clock has moved
    // off zero.
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = CMTimeZero();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    // The reader opens a file path, so a URL that yields none cannot feed a texture.
    return !FilePathOfURL(url).empty();
}

bool VideoPlayer::LoadVideo(const std::string& url)
{
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::Create(url);
    if (!asset)
        return false;
    const std::vector<std::string> keys = {"tracks", "playable"};
    // The completion captures a bare this, which may be gone by the time it runs, so it checks
    // this flag before using it. The asset is captured by shared pointer, which keeps it alive
    // while its values load.
    std::weak_ptr<bool> alive = m_Alive;
    asset->LoadValuesAsynchronously(keys,
                                    [this, alive, asset, keys]()
                                    {
                                        std::shared_ptr<bool> live = alive.lock();
                                        if (live && *live)
                                            PrepareAsset(asset, keys);
                                    });
    // True means only that loading has begun. A key that fails to load is reported later, by
    // PrepareAsset.
    return true;
}

void VideoPlayer::PrepareAsset(const std::shared_ptr<AVURLAsset>& asset, const std::vector<std::string>& keys)
{
    // The first failed key ends the preparation before any member changes, so a movie prepared
    // earlier keeps its asset and item.
    for (const std::string& key : keys)
    {
        NSError error;
        if (asset->StatusOfValue(key, &error) == kAVKeyValueStatusFailed)
        {
            ReportError(error, "prepareAsset");
            return;
        }
    }
    if (!asset->Playable())
    {
        ReportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    m_Asset = asset;

    // On a second load the old item loses its observers before it is let go; otherwise, if
    // something else still held it, its status or end event would be taken for the new movie's.
    if (m_PlayerItem)
    {
        m_PlayerItem->RemoveObservers(this);
        m_PlayerItem.reset();
    }
    m_PlayerItem = std::make_shared<AVPlayerItem>(asset);
    m_PlayerItem->ObserveStatus(this, [this](int status) { ItemStatusChanged(status); });
    m_PlayerItem->ObserveDidPlayToEnd(this,
                                      [this]()
                                      {
                                          if (m_Delegate)
                                              m_Delegate->OnPlayerDidFinishPlayingVideo();
                                      });

    // The player is made once and reused by later loads, which only swap its item. Its observers
    // and the audio session setup therefore belong in this branch, or they would be registered
    // again with each load.
    if (!m_Player)
    {
        m_Player = std::make_shared<AVPlayer>(m_PlayerItem);
        m_Player->ObserveCurrentItem(this, [this](AVPlayerItem* item) { CurrentItemChanged(item); });
        // Whichever of the two properties the player answers to is switched off, so the video is
        // not sent to an external screen.
        if (m_Player->answersAllowsExternalPlayback)
            m_Player->allowsExternalPlayback = false;
        else
            m_Player->allowsAirPlayVideo = false;
        // CleanupPlayer tests the same version flag before it removes the route observer, so the
        // two conditions must change together.
        if (GetSystemVersionFlags().atLeast6_0)
        {
            AVAudioSession::SharedInstance().SetActive(true);
            AVAudioSession::SharedInstance().ObserveRouteChange(this, [] { s_AudioRouteChanged = true; });
        }
    }
    // A player just made from this item already has it as current and only needs to stand at the
    // start; a reused player still has the old item and gets the new one.
    if (m_Player->CurrentItem() != m_PlayerItem.get())
        m_Player->ReplaceCurrentItem(m_PlayerItem);
    else
        m_Player->SeekToTime(CMTimeZero());
}

void VideoPlayer::CurrentItemChanged(AVPlayerItem* item)
{
    // A null item means that the player has lost its item, which is no sign of readiness.
    if (!item)
        return;
    m_ItemReady = true;
    BothReadyCheck();
}

void VideoPlayer::ItemStatusChanged(int status)
{
    if (status == kAVPlayerItemStatusFailed)
    {
        ReportError(m_PlayerItem->Error(), "prepareAsset");
        return;
    }
    if (status != kAVPlayerItemStatusReadyToPlay)
        return;
    // This size comes from the track's description; texture playback later overwrites it with the
    // size of the sampled frame. Without a video track the size stays as it was.
    if (const AVAssetTrack* track = m_Asset->FirstVideoTrack())
    {
        m_VideoSize[0] = track->naturalWidth;
        m_VideoSize[1] = track->naturalHeight;
    }
    m_Duration = m_PlayerItem->answersDuration ? m_PlayerItem->Duration() : m_Asset->Duration();
    m_AssetReady = true;
    BothReadyCheck();
}

// The item's status and the player's current item can be reported in either order; whichever comes
// second passes the test. The m_PlayerReady part keeps the delegate from being told again until
// UnloadPlayer has cleared the flags.
void VideoPlayer::BothReadyCheck()
{
    if (m_AssetReady && m_ItemReady && !m_PlayerReady)
    {
        // Set before the delegate is called, so that a delegate starting playback from within
        // OnPlayerReady gets past the check in Play.
        m_PlayerReady = true;
        if (m_Delegate)
            m_Delegate->OnPlayerReady();
    }
}

bool VideoPlayer::PlayToView(VideoPlayerView* view)
{
    return Play(view);
}

bool VideoPlayer::PlayToTexture()
{
    return Play(nullptr);
}

// A null view selects the texture path. The view receives a shared pointer to the player, whereas
// the texture path needs a fresh reader before the clock starts.
bool VideoPlayer::Play(VideoPlayerView* view)
{
    if (!m_PlayerReady)
        return false;
    if (view)
        view->SetPlayer(m_Player);
    else
        PrepareReader();
    m_CurFrameTimestamp = m_LastFrameTimestamp = CMTimeZero();
    m_Player->Play();
    return true;
}

void VideoPlayer::PrepareReader()
{
    if (!m_PlayerReady)
        return;
    // An asset reader cannot be started a second time, so each texture playback drops the old one
    // and builds another.
    CleanupAssetReader();
    if (!m_Asset->IsFileURL())
    {
        ReportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return;
    }
    std::unique_ptr<AVAssetReader> reader(new AVAssetReader());
    std::string why;
    if (!reader->Open(FilePathOfURL(m_Asset->URL()), why))
    {
        NSError error;
        error.localizedDescription = "Cannot open the asset for reading";
        error.localizedFailureReason = why;
        ReportError(error, "prepareReader");
    }
    if (!m_Asset->FirstVideoTrack())
    {
        ReportErrorWithString("canAddOutput returned false", "prepareReader");
        return;
    }
    if (reader->StartReading())
    {
        // The member takes the reader only once reading has started, so a non-null m_Reader tells
        // CurFrameTexture that there were samples to fetch.
        m_Reader = std::move(reader);
        // The last run's sample and sampling state are released before the struct is initialised
        // again, which would otherwise lose track of what it held.
        CleanupCVTextureCache();
        VideoSamplingInit(&m_VideoSampling);
        m_SamplingInitialised = true;
    }
    else
    {
        NSError error;
        error.localizedDescription = "The asset reader could not start reading";
        ReportError(error, "prepareReader");
    }
}

// Reads samples until one is stamped later than the player's clock, and uploads just that one.
// With frames at 0, 0.033 and 0.067 s and the clock at 0.05, the loop reads all three, stops at
// 0.067 and uploads it. A call at 0.06 finds 0.067 still ahead, reads nothing and returns the
// texture already there.
uintptr_t VideoPlayer::CurFrameTexture()
{
    if (!m_Reader)
        return 0;
    uintptr_t texture = VideoSamplingLastTexture(&m_VideoSampling);
    // The two-texture path has no cache texture; between new frames it shows the texture it last
    // uploaded, which is the first of its two from then on.
    if (!texture && m_VideoSampling.cvImageBuffer)
        texture = m_VideoSampling.glTex[0];

    const CMTime now = m_Player ? m_Player->CurrentTime() : CMTimeZero();
    if (VideoPlayerAudioRouteChanged() && m_Player && m_Player->Rate() == 0.0f)
        m_Player->SetRate(1.0f);

    // An unmoved clock, as in a paused movie, needs no new sample, so the last texture is
    // returned.
    if (CMTimeCompare(now, m_CurTime) != 0 && m_Reader->Status() == kAVAssetReaderStatusReading)
    {
        m_CurTime = now;
        while (m_Reader->Status() == kAVAssetReaderStatusReading)
        {
            if (CMTimeCompare(m_CurFrameTimestamp, m_CurTime) > 0)
                break;
            // One sample at a time is retained here; frames passed over while catching up are
            // released without being uploaded.
            if (m_CMSampleBuffer)
                m_CMSampleBuffer->Release();
            m_CMSampleBuffer = m_Reader->CopyNextSampleBuffer();
            // No sample means that the track has ended or reading has failed; the sampling state
            // is released and 0 tells the caller there is no frame.
            if (!m_CMSampleBuffer)
            {
                CleanupCVTextureCache();
                return 0;
            }
            m_CurFrameTimestamp = m_CMSampleBuffer->PresentationTime();
        }
        // Stops a frame that was already uploaded from being uploaded again.
        if (CMTimeCompare(m_LastFrameTimestamp, m_CurFrameTimestamp) < 0)
        {
            m_LastFrameTimestamp = m_CurFrameTimestamp;
            int width = 0, height = 0;
            texture = VideoSamplingSampleBuffer(&m_VideoSampling, m_CMSampleBuffer, &width, &height);
            m_VideoSize[0] = float(width);
            m_VideoSize[1] = float(height);
            return texture;
        }
    }
    return texture;
}

bool VideoPlayer::IsPlaying() const
{
    // Readiness needs a signal from the player's own observer, and UnloadPlayer clears the flag
    // along with the player, so m_Player is not null when the flag is set.
    return m_PlayerReady && m_Player->Rate() != 0.0f;
}

void VideoPlayer::Pause()
{
    if (IsPlaying())
        m_Player->Pause();
}

void VideoPlayer::Resume()
{
    if (m_PlayerReady && m_Player->Rate() == 0.0f)
        m_Player->Play();
}

void VideoPlayer::Rewind()
{
    SeekToTimestamp(CMTimeZero());
}

void VideoPlayer::SeekTo(float seconds)
{
    // A timescale of 1 counts whole seconds: 7.9 is cast to 7 and becomes 7/1.
    SeekToTimestamp(CMTimeMake(static_cast<int64_t>(seconds), 1));
}

void VideoPlayer::SeekToTimestamp(const CMTime& time)
{
    if (m_Player)
        m_Player->SeekToTime(time);
    // Both stamps move to the target together. After a seek ahead to 10 s, the loop in
    // CurFrameTexture passes over samples until one is stamped beyond the clock, and that one
    // counts as new.
    m_CurFrameTimestamp = m_LastFrameTimestamp = time;
}

bool VideoPlayer::SetAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    // The volume is set per track through a mix that replaces the item's previous one. A movie
    // with no audio track gets an empty mix and still returns true.
    std::vector<AVAudioMixInputParameters> mix;
    for (const AVAssetTrack& track : m_Asset->Tracks())
        if (!track.isVideo)
        {
            AVAudioMixInputParameters parameters;
            parameters.trackID = track.trackID;
            parameters.volume = volume;
            mix.push_back(parameters);
        }
    m_PlayerItem->audioMix = mix;
    return true;
}

float VideoPlayer::DurationSeconds() const
{
    // A time without the valid flag has no usable number of seconds, so it reads as 0.
    return (m_Duration.flags & kCMTimeFlagsValid) ? static_cast<float>(CMTimeGetSeconds(m_Duration)) : 0.0f;
}

void VideoPlayer::CleanupCVTextureCache()
{
    if (m_CMSampleBuffer)
    {
        m_CMSampleBuffer->Release();
        m_CMSampleBuffer = nullptr;
    }
    // The flag keeps VideoSamplingRelease from running on a struct that was never initialised, or
    // twice on the same one.
    if (m_SamplingInitialised)
        VideoSamplingRelease(&m_VideoSampling);
    m_SamplingInitialised = false;
}

void VideoPlayer::CleanupAssetReader()
{
    if (m_Reader)
        m_Reader->CancelReading();
    m_Reader.reset();
}

void VideoPlayer::CleanupPlayer()
{
    // Observers come off before the references are dropped, because the player or item may live on
    // elsewhere, such as in a view's layer, and their callbacks use this object.
    if (m_Player)
    {
        if (GetSystemVersionFlags().atLeast6_0)
            AVAudioSession::SharedInstance().RemoveObserver(this);
        m_Player->RemoveObservers(this);
        m_Player->Pause();
        m_Player.reset();
    }
    if (m_PlayerItem)
    {
        m_PlayerItem->RemoveObservers(this);
        m_PlayerItem.reset();
    }
}

// Each cleanup step checks that it has something to release, so this can run in any state and more
// than once, as when the destructor follows an explicit call. The delegate stays set.
void VideoPlayer::UnloadPlayer()
{
    CleanupCVTextureCache();
    CleanupAssetReader();
    CleanupPlayer();
    m_VideoSize[0] = m_VideoSize[1] = 0.0f;
    ResetTimes();
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}

void VideoPlayer::ReportError(const NSError& error, const char* category)
{
    ConsolePrintf("[%s]Error: %s\n", category, error.localizedDescription.c_str());
    ConsolePrintf("%s\n", error.localizedFailureReason.c_str());
}

void VideoPlayer::ReportErrorWithString(const char* text, const char* category)
{
    ConsolePrintf("[%s]Error: %s\n", category, text);
}
