#pragma once
// Audio types of downloads, in the kit's numbering the clip's "m_Type" uses (10 IT, 12 MOD, 13 MPEG,
// 14 Ogg Vorbis, 17 S3M, 20 WAV, 21 XM), from a file extension or a URL.
#include <string>

enum AudioClipType
{
    kAudioTypeUnknown = 0,
    kAudioTypeIT = 10,
    kAudioTypeMOD = 12,
    kAudioTypeMPEG = 13,
    kAudioTypeOggVorbis = 14,
    kAudioTypeS3M = 17,
    kAudioTypeWAV = 20,
    kAudioTypeXM = 21,
};

// Case does not matter; 0 for anything else.
int AudioTypeFromExtension(const std::string& extension);
// The extension of the URL's last path component, without a query or fragment.
std::string ExtensionFromURL(const std::string& url);
// The type a download of `url` plays as (`type` 0: from the URL), or 0 with the reason logged:
// an unknown type, a tracker that cannot stream, or Ogg, which this platform does not stream.
int ResolveDownloadAudioType(const std::string& url, int type, bool streamed, int contextInstanceID);
bool IsTrackerType(int type);
