/*
 * Hands out a loaded clip's frames one at a time, with a status that gates each step. Open loads
 * the clip and rewinds to its first frame, StartReading moves the status from unknown to reading,
 * and CopyNextSampleBuffer gives frames only in that state.
 */
#include "Platform/AVFoundation/AVAssetReader.h"

#include "Platform/AVFoundation/MediaBuffers.h"

bool AVAssetReader::Open(const std::string& path, std::string& error)
{
    m_Next = 0;
    if (!ReadVideoClip(path, m_Clip, error))
    {
        m_Status = kAVAssetReaderStatusFailed;
        return false;
    }
    m_Status = kAVAssetReaderStatusUnknown;
    return true;
}

bool AVAssetReader::StartReading()
{
    if (m_Status != kAVAssetReaderStatusUnknown)
        return false;
    m_Status = kAVAssetReaderStatusReading;
    return true;
}

void AVAssetReader::CancelReading()
{
    if (m_Status == kAVAssetReaderStatusReading || m_Status == kAVAssetReaderStatusUnknown)
        m_Status = kAVAssetReaderStatusCancelled;
}

CMSampleBuffer* AVAssetReader::CopyNextSampleBuffer()
{
    if (m_Status != kAVAssetReaderStatusReading)
        return nullptr;
    // The end shows on the call after the last frame: with 3 frames, the fourth call completes.
    if (m_Next >= m_Clip.frames.size())
    {
        m_Status = kAVAssetReaderStatusCompleted;
        return nullptr;
    }
    const std::vector<uint8_t>& bytes = m_Clip.frames[m_Next];
    // Frame 45 at 30 frames per second is stamped 45/30, or 1.5 seconds.
    CMSampleBuffer* sample = CreateSampleBufferWithBytes(int(m_Clip.width), int(m_Clip.height), bytes.data(),
                                                         CMTimeMake(int64_t(m_Next), int32_t(m_Clip.framesPerSecond)));
    ++m_Next;
    return sample;
}

CMTime AVAssetReader::Duration() const
{
    return CMTimeMake(static_cast<int64_t>(m_Clip.frames.size()), static_cast<int32_t>(m_Clip.framesPerSecond));
}
