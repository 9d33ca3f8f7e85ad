/*
 * Works out which kit audio type a download plays as. ResolveDownloadAudioType keeps a type the
 * caller gives; otherwise it cuts the extension out of the URL and looks it up in a constant
 * table. It then turns away types that cannot play in the requested way, logging the reason and
 * answering kAudioTypeUnknown.
 */
#include "Runtime/Sound/Audio/AudioClipType.h"

#include <cctype>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

int AudioTypeFromExtension(const std::string& extension)
{
    std::string lower;
    // The cast matters for bytes above 127: where char is signed they would reach tolower as
    // negative numbers, which is undefined.
    for (char c : extension)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    struct Entry
    {
        const char* extension;
        int type;
    };
    static const Entry kTypes[] = {{"ogg", kAudioTypeOggVorbis}, {"mp2", kAudioTypeMPEG}, {"mp3", kAudioTypeMPEG},
                                   {"wav", kAudioTypeWAV},       {"it", kAudioTypeIT},    {"xm", kAudioTypeXM},
                                   {"s3m", kAudioTypeS3M},       {"mod", kAudioTypeMOD}};
    for (const Entry& entry : kTypes)
        if (lower == entry.extension)
            return entry.type;
    return kAudioTypeUnknown;
}

std::string ExtensionFromURL(const std::string& url)
{
    // The query goes first, since it may hold slashes and dots of its own: "a/b.ogg?x=c/d.mp3"
    // becomes "a/b.ogg", then "b.ogg", then "ogg".
    std::string path = url.substr(0, url.find_first_of("?#"));
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searching only the last component keeps "a.b/clip" from yielding "b/clip"; it gives an empty
    // extension.
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool IsTrackerType(int type)
{
    return type == kAudioTypeIT || type == kAudioTypeMOD || type == kAudioTypeS3M || type == kAudioTypeXM;
}

int ResolveDownloadAudioType(const std::string& url, int type, bool streamed, int contextInstanceID)
{
    std::string extension = ExtensionFromURL(url);
    if (type == kAudioTypeUnknown)
        type = AudioTypeFromExtension(extension);
    if (type == kAudioTypeUnknown)
    {
        NORVO_ERROR_OBJECT(
            Format("Unable to determine the audio type from the URL (%s) . Please specify the type.", url.c_str()),
            contextInstanceID);
        return kAudioTypeUnknown;
    }
    if (streamed && IsTrackerType(type))
    {
        NORVO_ERROR_OBJECT("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully "
                           "downloaded before they can play.",
                           contextInstanceID);
        return kAudioTypeUnknown;
    }
    if (type == kAudioTypeOggVorbis)
    {
        NORVO_ERROR_OBJECT(Format("Streaming of '%s' on this platform is not supported", extension.c_str()),
                           contextInstanceID);
        return kAudioTypeUnknown;
    }
    return type;
}
