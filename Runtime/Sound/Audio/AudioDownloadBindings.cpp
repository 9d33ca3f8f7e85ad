// The audio members of NorvoEngine.WWW: clips of a download, through the audio module. They sit
// with audio because the clip they hand back is an audio object; the request is read through the
// wrapper's "m_Ptr" as the other WWW calls read it.
#include "Platform/SoundKit/SoundKitTypes.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Managers/IAudio.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Player/WWW/WWW.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioClipType.h"
#include "Runtime/Sound/Audio/AudioComponentBindings.h"

namespace
{
// Null (with NullReferenceException) for a disposed request; null (with the error) for a cached one,
// whose data only its asset bundle may read.
WWW* PlainRequest(ScriptingObject* self)
{
    WWW** slot = ManagedPtrSlot<WWW>(self);
    if (!slot || !*slot)
    {
        Scripting::RaiseNullException("WWW class has already been disposed.");
        return nullptr;
    }
    if ((*slot)->GetType() == WWW::kCachedRequest)
    {
        NORVO_ERROR("WWWCached data can only be accessed using the assetBundle property!");
        return nullptr;
    }
    return *slot;
}

ScriptingObject* WWW_GetAudioClipInternal(ScriptingObject* self, MonoBoolean threeD, MonoBoolean stream,
                                          MonoBoolean compressed, int audioType)
{
    IAudio* audio = GetIAudio();
    if (!audio)
        return nullptr;
    WWW* request = PlainRequest(self);
    if (!request)
        return nullptr;
    AudioClip* clip =
        audio->CreateAudioClipFromDownload(*request, threeD != 0, stream != 0, compressed != 0, audioType);
    return clip ? Scripting::GetOrCreateManagedWrapper(clip) : nullptr;
}

ScriptingObject* WWW_get_oggVorbis(ScriptingObject* self)
{
    IAudio* audio = GetIAudio();
    if (!audio)
        return nullptr;
    if (!audio->IsFormatSupported("ogg"))
    {
        NORVO_ERROR("Streaming of 'ogg' on this platform is not supported");
        return nullptr;
    }
    WWW* request = PlainRequest(self);
    if (!request || !request->HasDownloadedData())
        return nullptr;
    AudioClip* clip = audio->CreateAudioClipFromDownload(*request, true, false, false, kAudioTypeOggVorbis);
    return clip ? Scripting::GetOrCreateManagedWrapper(clip) : nullptr;
}

const InternalCall kAudioDownloadBindings[] = {
    {"NorvoEngine.WWW::GetAudioClipInternal", NORVO_BINDING(WWW_GetAudioClipInternal)},
    {"NorvoEngine.WWW::get_oggVorbis", NORVO_BINDING(WWW_get_oggVorbis)},
};
} // namespace

void RegisterAudioDownloadBindings()
{
    RegisterInternalCalls(kAudioDownloadBindings);
}
