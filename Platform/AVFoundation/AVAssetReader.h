#pragma once
// Reads the frames of a video clip file (VideoClip.h) in presentation order as BGRA sample buffers:
// the platform's asset reader with its one track output. Main thread.
//
//     AVAssetReader reader;
//     if (reader.Open(path, error) && reader.StartReading())
//         while (CMSampleBuffer* frame = reader.CopyNextSampleBuffer()) { ...; frame->Release(); }
#include <string>

#include "Platform/AVFoundation/CMTime.h"
#include "Platform/AVFoundation/VideoClip.h"

class CMSampleBuffer;

enum AVAssetReaderStatus
{
    kAVAssetReaderStatusUnknown = 0,
    kAVAssetReaderStatusReading = 1,
    kAVAssetReaderStatusCompleted = 2,
    kAVAssetReaderStatusFailed = 3,
    kAVAssetReaderStatusCancelled = 4,
};

class AVAssetReader
{
  public:
    bool Open(const std::string& path, std::string& error);
    bool StartReading();
    void CancelReading();
    AVAssetReaderStatus Status() const { return m_Status; }
    // The next frame, owned by the caller; null (and the status completed) after the last one.
    CMSampleBuffer* CopyNextSampleBuffer();

    const VideoClip& Clip() const { return m_Clip; }
    CMTime Duration() const;

  private:
    VideoClip m_Clip;
    size_t m_Next = 0;
    AVAssetReaderStatus m_Status = kAVAssetReaderStatusUnknown;
};
