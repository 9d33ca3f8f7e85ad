/*
 * Loads an asset's facts once and answers for them by key. The first LoadValuesAsynchronously call
 * reads the clip before it returns; only the completion is queued. Until then StatusOfValue
 * answers unknown, and afterwards the three known keys share one outcome, loaded or failed.
 */
#include "Platform/AVFoundation/AVURLAsset.h"

#include "Platform/AVFoundation/MainQueue.h"
#include "Platform/AVFoundation/MediaURL.h"
#include "Platform/AVFoundation/VideoClip.h"

std::shared_ptr<AVURLAsset> AVURLAsset::Create(const std::string& url)
{
    if (!IsWellFormedURL(url))
        return nullptr;
    return std::shared_ptr<AVURLAsset>(new AVURLAsset(url));
}

bool AVURLAsset::IsFileURL() const
{
    return !FilePathOfURL(m_URL).empty();
}

void AVURLAsset::Load()
{
    if (m_Loaded)
        return;
    // Set before the outcome is known, so a failed read is not tried again and its error stays.
    m_Loaded = true;
    if (!IsFileURL())
    {
        m_Playable = true;
        return;
    }
    // Local, so the frames are dropped once their size, count and rate are taken.
    VideoClip clip;
    std::string why;
    if (!ReadVideoClip(FilePathOfURL(m_URL), clip, why))
    {
        m_Failed = true;
        m_Error.localizedDescription = "The operation could not be completed";
        m_Error.localizedFailureReason = why;
        return;
    }
    m_Playable = true;
    if (!clip.frames.empty())
    {
        AVAssetTrack track;
        track.trackID = 1;
        track.naturalWidth = float(clip.width);
        track.naturalHeight = float(clip.height);
        m_Tracks.push_back(track);
    }
    // 90 frames at 30 per second give 90/30, or 3 seconds.
    m_Duration = CMTimeMake(int64_t(clip.frames.size()), int32_t(clip.framesPerSecond));
}

void AVURLAsset::LoadValuesAsynchronously(const std::vector<std::string>&, std::function<void()> completion)
{
    Load();
    DispatchAsyncMain(std::move(completion));
}

AVKeyValueStatus AVURLAsset::StatusOfValue(const std::string& key, NSError* error) const
{
    if (!m_Loaded || (key != "tracks" && key != "playable" && key != "duration"))
        return kAVKeyValueStatusUnknown;
    if (m_Failed)
    {
        if (error)
            *error = m_Error;
        return kAVKeyValueStatusFailed;
    }
    return kAVKeyValueStatusLoaded;
}

const AVAssetTrack* AVURLAsset::FirstVideoTrack() const
{
    for (const AVAssetTrack& track : m_Tracks)
        if (track.isVideo)
            return &track;
    return nullptr;
}
