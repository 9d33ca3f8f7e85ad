// Clips fed by web downloads: the kit reads the download's bytes through file callbacks, which lock
// the download's partial data around every access, since they may run while it still arrives.
#include <algorithm>
#include <cstring>

#include "Platform/SoundKit/Sound.h"
#include "Runtime/Player/WWW/WWW.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioClipType.h"
#include "Runtime/Sound/Audio/AudioManager.h"

namespace
{
const unsigned int kDownloadDecodeFrames = 16384;
const int kRawDataType = 16;

// One reader exists per open file, so several sounds can read the same download at their own
// positions. It borrows the download, whose reference the clip holds.
struct DownloadReader
{
    WWW* download;
    unsigned int position;
    unsigned int reportedSize;
};

// The bytes that have arrived, under the download's partial-data lock.
template <class Action> void WithReceivedBytes(WWW& download, Action action)
{
    // The pointer and size hold only until the unlock, so an action must copy what it needs and
    // must not return past the unlock.
    download.LockPartialData();
    const int size = download.GetPartialSize();
    action(download.GetPartialData(), size > 0 ? unsigned(size) : 0u);
    download.UnlockPartialData();
}

SoundKit::Result OpenDownload(const char* name, unsigned int* fileSize, void** handle)
{
    // The name is no text: CreateDownloadSound passes the download's own pointer through the kit's
    // name argument.
    WWW* download = reinterpret_cast<WWW*>(const_cast<char*>(name));
    if (!download || !fileSize || !handle)
        return SoundKit::kErrInvalidParam;
    unsigned int received = 0;
    WithReceivedBytes(*download, [&](const uint8_t*, unsigned int size) { received = size; });
    const bool done = WWW::IsDone(download);
    const float progress = download->GetProgress();
    // The expected total is what arrived over the share it is of the whole; unknown until some came.
    if (received == 0 || (!done && !(progress > 0.0f)))
        return SoundKit::kErrNotReady;
    // With 250000 bytes at progress 0.25 the estimate is 1000000. Progress above 1 counts as 1, so
    // the estimate never falls below what has arrived, and the cap keeps the result within a
    // signed 32-bit size.
    double expected = done ? double(received) : double(received) / double(std::min(1.0f, progress));
    *fileSize = unsigned(std::min(expected, double(0x7fffffffu)));
    *handle = new DownloadReader{download, 0, *fileSize};
    return SoundKit::kOK;
}

SoundKit::Result CloseDownload(void* handle)
{
    // Frees the reader alone; the download's reference stays with the clip.
    delete static_cast<DownloadReader*>(handle);
    return SoundKit::kOK;
}

SoundKit::Result ReadDownload(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead)
{
    DownloadReader* reader = static_cast<DownloadReader*>(handle);
    if (!reader || !buffer || !bytesRead)
        return SoundKit::kErrInvalidParam;
    SoundKit::Result result = SoundKit::kOK;
    *bytesRead = 0;
    WithReceivedBytes(*reader->download,
                      [&](const uint8_t* bytes, unsigned int received)
                      {
                          if (reader->position > received)
                          {
                              result = SoundKit::kErrNotReady;
                              return;
                          }
                          // With 1000 bytes received, position 900 and a request for 300, this
                          // copies 100, moves to 1000 and reports end of file along with the 100
                          // bytes.
                          unsigned int count = std::min(received - reader->position, size);
                          if (count)
                              std::memcpy(buffer, bytes + reader->position, count);
                          reader->position += count;
                          *bytesRead = count;
                          // A short read ends the file even while the download is still running,
                          // because the callback does not wait for more bytes.
                          if (count < size)
                              result = SoundKit::kErrFileEOF;
                      });
    return result;
}

SoundKit::Result SeekDownload(void* handle, unsigned int position)
{
    DownloadReader* reader = static_cast<DownloadReader*>(handle);
    if (!reader)
        return SoundKit::kErrInvalidParam;
    unsigned int received = 0;
    WithReceivedBytes(*reader->download, [&](const uint8_t*, unsigned int size) { received = size; });
    // A seek may go to the end of the received bytes but not past it, nor past the size given at
    // open, even if more has arrived since.
    if (position > received || position > reader->reportedSize)
        return SoundKit::kErrFileSeek;
    reader->position = position;
    return SoundKit::kOK;
}
} // namespace

bool AudioClip::SetupFromDownload(WWW* download, bool streamed, bool compressed, int type)
{
    if (!download)
        return false;
    // Type 0 is resolved from the URL here. A type that stays unknown leaves the clip unchanged,
    // since no field has been written yet.
    type = ResolveDownloadAudioType(download->GetUrl(), type, streamed, GetInstanceID());
    if (type == kAudioTypeUnknown)
        return false;
    // Retain comes before release, so passing the download the clip already holds cannot drop its
    // last reference.
    WWW::Retain(download);
    WWW::Release(m_Download);
    m_Download = download;
    m_Downloaded = true;
    m_DownloadStreamed = streamed;
    m_DownloadCompressed = compressed;
    m_Type = type;
    // The result is ignored on purpose of the return value's meaning: true says the download was
    // accepted, not that a sound exists. IsReadyToPlay tries again later.
    Load();
    return true;
}

SoundKit::Sound* AudioClip::CreateDownloadSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    // A streamed clip may start on partial data, but any other waits for the whole download and
    // gives null until then.
    if (!manager || !m_Download || (!m_DownloadStreamed && !WWW::IsDone(m_Download)))
        return nullptr;
    SoundKit::CreateSoundInfo info;
    info.decodeBufferSize = kDownloadDecodeFrames;
    info.suggestedSoundType = m_Type;
    // Format, frequency and channels are hints from the fields; on a reload they carry what
    // ReadFormatBack stored last time.
    info.format = m_Format;
    info.defaultFrequency = m_Frequency;
    info.numChannels = m_Channels;
    info.file.open = &OpenDownload;
    info.file.close = &CloseDownload;
    info.file.read = &ReadDownload;
    info.file.seek = &SeekDownload;
    uint32_t mode = SoundKit::kModeLoopNormal | SoundKit::kModeCustomRolloff | SoundKit::kModeSoftware |
                    (m_3D ? SoundKit::kMode3D : SoundKit::kMode2D);
    if (m_Type == kRawDataType)
        mode |= SoundKit::kModeRaw;
    // Streaming wins when both flags are set. With neither, the kit gets no stream or compressed
    // flag.
    if (m_DownloadStreamed)
        mode |= SoundKit::kModeStream;
    else if (m_DownloadCompressed)
        mode |= SoundKit::kModeCompressedSample;
    return manager->CreateSound(reinterpret_cast<const char*>(m_Download), &info, mode);
}

bool AudioClip::IsReadyToPlay()
{
    if (m_LoadState == kLoaded)
        return true;
    // A download-fed clip loads again on each call until one succeeds; for other clips a missing
    // sound is final here.
    return m_Downloaded && Load();
}
