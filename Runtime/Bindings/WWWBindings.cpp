// The native side of NorvoEngine.WWW, NorvoEngine.Caching and NorvoEngine.NorvoLogWriter. The managed
// request holds one reference to the native one in its first field ("m_Ptr"), from InitWWW or the
// cached constructor until DestroyWWW. Accessors report the state at the moment of the call; only
// assetBundle may wait.
#include <cstring>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Streams/Cache/Cache.h"
#include "Runtime/Foundation/Streams/UrlForLog.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/Serialization/ScriptFieldKind.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/AssetBundles/AssetBundleFromWWW.h"
#include "Runtime/Player/Caching/CacheList.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/Player/Caching/WWWCached.h"
#include "Runtime/Player/WWW/WWW.h"
#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
const char kDisposed[] = "WWW class has already been disposed.";
const char kDataOnlyThroughBundle[] = "WWWCached data can only be accessed using the assetBundle property!";
const char kNoPolicy[] = "No valid crossdomain policy available to allow access";

WWW** Slot(ScriptingObject* self)
{
    return ManagedPtrSlot<WWW>(self);
}

// A cached download hands its data only to the asset-bundle property.
bool RefuseCachedData(WWW& request)
{
    if (request.GetType() != WWW::kCachedRequest)
        return false;
    NORVO_ERROR(kDataOnlyThroughBundle);
    return true;
}

WWW* RequestOrThrow(ScriptingObject* self)
{
    WWW** slot = Slot(self);
    if (!slot || !*slot)
    {
        Scripting::RaiseNullException("%s", kDisposed);
        return nullptr;
    }
    return *slot;
}

// Keys and values alternate; an odd last element is dropped, a repeated key keeps its last value.
WWWHeaders HeadersFromArray(ScriptingArray* pairs)
{
    WWWHeaders headers;
    size_t length = pairs ? Scripting::GetArrayLength(pairs) : 0;
    for (size_t i = 0; i + 1 < length; i += 2)
    {
        auto* key = reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(pairs, i));
        auto* value = reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(pairs, i + 1));
        headers[MonoStringToCpp(key)] = MonoStringToCpp(value);
    }
    return headers;
}

ScriptingString* ManagedStringOrNull(const char* text)
{
    return text ? Scripting::StringToManaged(text) : nullptr;
}

ScriptingArray* NewByteArray(const uint8_t* bytes, size_t length)
{
    ScriptingArray* array = Scripting::CreateArray(GetMonoManager().GetWellKnown().System_Byte, 1, length);
    if (length && bytes)
        std::memcpy(Scripting::GetArrayElementPtr(array, 0, 1), bytes, length);
    return array;
}

void WWW_InitWWW(ScriptingObject* self, ScriptingString* url, ScriptingArray* postData, ScriptingArray* headers)
{
    WWW** slot = Slot(self);
    if (!slot)
        return;
    std::string address = MonoStringToCpp(url);
    const void* data = nullptr;
    int length = -1;
    if (postData)
    {
        length = static_cast<int>(Scripting::GetArrayLength(postData));
        data = length ? Scripting::GetArrayElementPtr(postData, 0, 1) : nullptr;
    }
    *slot = WWW::Create(address.c_str(), data, length, HeadersFromArray(headers), false, 0, 0);
}

void WWW_CtorCached(ScriptingObject* self, ScriptingString* url, int version, uint32_t crc)
{
    if (WWW** slot = Slot(self))
        *slot = new WWWCached(MonoStringToCpp(url).c_str(), version, crc);
}

// The field is cleared before the release, so a second call finds nothing to do.
void WWW_DestroyWWW(ScriptingObject* self, MonoBoolean cancel)
{
    WWW** slot = Slot(self);
    WWW* request = slot ? *slot : nullptr;
    if (!request)
        return;
    *slot = nullptr;
    if (cancel)
        request->Cancel();
    WWW::Release(request);
}

MonoBoolean WWW_enforceWebSecurityRestrictions()
{
    return false;
}

MonoBoolean WWW_get_isDone(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request && WWW::IsDone(request);
}

float WWW_get_progress(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request ? request->GetProgress() : 0.0f;
}

float WWW_get_uploadProgress(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request ? request->GetUploadProgress() : 0.0f;
}

int WWW_get_bytesDownloaded(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request ? request->GetSize() : 0;
}

int WWW_get_size(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request && request->HasDownloadedData() ? request->GetSize() : 0;
}

ScriptingString* WWW_get_error(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request ? ManagedStringOrNull(request->GetError()) : nullptr;
}

ScriptingString* WWW_get_url(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request ? Scripting::StringToManaged(request->GetUrl().c_str()) : nullptr;
}

ScriptingString* WWW_get_responseHeadersString(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request ? Scripting::StringToManaged(request->GetResponseHeaders().c_str()) : nullptr;
}

int WWW_get_threadPriority(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request ? request->GetThreadPriority() : 0;
}

void WWW_set_threadPriority(ScriptingObject* self, int priority)
{
    if (WWW* request = RequestOrThrow(self))
        request->SetThreadPriority(priority);
}

ScriptingArray* WWW_get_bytes(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    if (!request)
        return nullptr;
    if (RefuseCachedData(*request))
        return nullptr;
    if (request->GetSecurityPolicy() != WWW::kSecurityPolicyAllowed)
    {
        Scripting::RaiseSecurityException("%s", kNoPolicy);
        return nullptr;
    }
    if (!request->HasDownloadedData())
        return NewByteArray(nullptr, 0);
    const uint8_t* data = request->GetData();
    return NewByteArray(data, data ? static_cast<size_t>(request->GetSize()) : 0);
}

// The downloaded image into `texture` (the 8 × 8 placeholder when the data does not decode). Pixels of a
// download without a granted policy may not be read back by scripts.
void LoadDownloadIntoTexture(WWW& request, Texture2D& texture, bool compress, bool markNonReadable)
{
    Texture2D::LoadImage(texture, request.GetData(), request.GetData() ? size_t(request.GetSize()) : 0, compress,
                         markNonReadable);
    if (request.GetSecurityPolicy() != WWW::kSecurityPolicyAllowed)
        texture.SetReadAllowed(false);
}

ScriptingObject* WWW_GetTexture(ScriptingObject* self, MonoBoolean markNonReadable)
{
    WWW* request = RequestOrThrow(self);
    if (!request)
        return nullptr;
    if (RefuseCachedData(*request))
        return nullptr;
    Texture2D* texture = NewObjectForScript<Texture2D>();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (request->HasDownloadedData())
        LoadDownloadIntoTexture(*request, *texture, false, markNonReadable);
    else
        Texture2D::LoadImage(*texture, nullptr, 0, false, markNonReadable);
    return Scripting::GetOrCreateManagedWrapper(texture);
}

void WWW_LoadImageIntoTexture(ScriptingObject* self, ScriptingObject* textureWrapper)
{
    WWW* request = RequestOrThrow(self);
    if (!request)
        return;
    if (RefuseCachedData(*request))
        return;
    if (!request->HasDownloadedData())
        return;
    Texture2D* texture = ScriptingObjectToObjectOrThrow<Texture2D>(textureWrapper);
    if (!texture)
        return;
    const TextureFormat format = texture->GetTextureFormat();
    LoadDownloadIntoTexture(*request, *texture, format >= kTexFormatDXT1 && format <= kTexFormatDXT5, false);
}

ScriptingObject* WWW_get_assetBundle(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    return request ? Scripting::GetOrCreateManagedWrapper(GetAssetBundleFromWWW(request)) : nullptr;
}

// Does not wait: the text of what has arrived by the time of the call, usually nothing.
ScriptingString* WWW_GetURL(ScriptingString* url)
{
    std::string address = MonoStringToCpp(url);
    WWW* request = WWW::Create(address.c_str(), nullptr, -1, WWWHeaders(), false, 0, 0);
    if (!request)
        return Scripting::StringToManaged("");
    if (request->GetSecurityPolicy() != WWW::kSecurityPolicyAllowed)
    {
        WWW::Release(request);
        Scripting::RaiseSecurityException("%s", kNoPolicy);
        return nullptr;
    }
    ScriptingString* text = Scripting::StringToManaged("");
    if (request->HasDownloadedData() && request->GetData())
        text = Scripting::StringToManagedWithLength(reinterpret_cast<const char*>(request->GetData()),
                                                    static_cast<size_t>(request->GetSize()));
    WWW::Release(request);
    return text;
}

void WWW_LoadNorvoWeb(ScriptingObject* self)
{
    WWW* request = RequestOrThrow(self);
    if (!request || !request->HasDownloadedData())
        return;
    if (request->GetSecurityPolicy() != WWW::kSecurityPolicyAllowed)
    {
        Scripting::RaiseSecurityException("%s", kNoPolicy);
        return;
    }
    NORVO_LOG(std::string("Requested loading norvo web file ") + UrlForLog(request->GetUrl()) +
              ". This will only be loaded in the web player.");
}

Cache* CurrentCache()
{
    return GetCachingManager().GetCurrentCache();
}

MonoBoolean Caching_CleanCache()
{
    Cache* cache = CurrentCache();
    return cache && cache->Clean();
}

MonoBoolean Caching_CleanNamedCache(ScriptingString* name)
{
    return CachingManager::CleanNamedCache(MonoStringToCpp(name));
}

MonoBoolean Caching_DeleteFromCache(ScriptingString*)
{
    return false;
}

int Caching_GetVersionFromCache(ScriptingString*)
{
    return -1;
}

MonoBoolean Caching_IsVersionCached(ScriptingString* url, int version)
{
    return GetCachingManager().IsVersionCached(MonoStringToCpp(url), version);
}

MonoBoolean Caching_MarkAsUsed(ScriptingString* url, int version)
{
    return GetCachingManager().MarkAsUsed(MonoStringToCpp(url), version);
}

int64_t Caching_get_spaceUsed()
{
    Cache* cache = CurrentCache();
    return cache ? static_cast<int64_t>(cache->GetUsedSpace()) : 0;
}

int64_t Caching_get_spaceFree()
{
    Cache* cache = CurrentCache();
    return cache ? static_cast<int64_t>(cache->GetMaximumSpace()) - static_cast<int64_t>(cache->GetUsedSpace()) : 0;
}

int64_t Caching_get_maximumAvailableDiskSpace()
{
    Cache* cache = CurrentCache();
    return cache ? static_cast<int64_t>(cache->GetMaximumSpace()) : 0;
}

void Caching_set_maximumAvailableDiskSpace(int64_t bytes)
{
    if (Cache* cache = CurrentCache())
        cache->SetMaximumSpace(bytes < 0 ? 0 : static_cast<uint64_t>(bytes));
}

int Caching_get_expirationDelay()
{
    Cache* cache = CurrentCache();
    return cache ? cache->GetExpirationDelay() : 0;
}

void Caching_set_expirationDelay(int seconds)
{
    if (Cache* cache = CurrentCache())
        cache->SetExpirationDelay(seconds);
}

MonoBoolean Caching_get_enabled()
{
    return GetCachingManager().IsEnabled();
}

void Caching_set_enabled(MonoBoolean enabled)
{
    GetCachingManager().SetEnabled(enabled != 0);
}

MonoBoolean Caching_get_ready()
{
    Cache* cache = CurrentCache();
    return cache && cache->IsIndexReady();
}

void Caching_SetNoBackupFlag(ScriptingString* url, int version)
{
    GetCachingManager().SetNoBackupFlag(MonoStringToCpp(url), version);
}

void Caching_ResetNoBackupFlag(ScriptingString* url, int version)
{
    GetCachingManager().ResetNoBackupFlag(MonoStringToCpp(url), version);
}

// Offsets of a field inside one element of a value-type array, from the runtime's layout.
int ElementFieldOffset(ScriptingClass* klass, const char* name)
{
    ScriptingField* field = Scripting::GetFieldByName(klass, name);
    return field ? Scripting::GetFieldOffset(field) - kScriptObjectHeaderSize : -1;
}

// One element per cache folder on disk: its name, the low word of its bytes used, and when it
// expires (seconds since 1970).
ScriptingArray* Caching_get_index()
{
    ScriptingClass* klass = GetMonoManager().GetWellKnown().CacheIndex;
    const int nameOffset = klass ? ElementFieldOffset(klass, "name") : -1;
    const int bytesOffset = klass ? ElementFieldOffset(klass, "bytesUsed") : -1;
    const int expiresOffset = klass ? ElementFieldOffset(klass, "expires") : -1;
    if (nameOffset < 0 || bytesOffset < 0 || expiresOffset < 0)
        return nullptr;
    const CacheList& caches = GetCacheList();
    ScriptingArray* array = Scripting::CreateArray(klass, 0, caches.size());
    const int elementSize =
        Scripting::GetArrayElementSize(Scripting::GetObjectClass(reinterpret_cast<ScriptingObject*>(array)));
    for (size_t i = 0; i < caches.size(); ++i)
    {
        char* element = static_cast<char*>(Scripting::GetArrayElementPtr(array, i, elementSize));
        const Cache& cache = *caches[i];
        *reinterpret_cast<ScriptingString**>(element + nameOffset) =
            Scripting::StringToManaged(cache.GetName().c_str());
        *reinterpret_cast<int32_t*>(element + bytesOffset) = static_cast<int32_t>(cache.GetUsedSpace() & 0xFFFFFFFFu);
        *reinterpret_cast<int32_t*>(element + expiresOffset) = cache.GetExpiresAt();
    }
    return array;
}

void NorvoLogWriter_WriteStringToNorvoLog(ScriptingString* text)
{
    if (text)
        ConsolePrintf("%s", MonoStringToCpp(text).c_str());
}

const InternalCall kWWWCalls[] = {
    {"NorvoEngine.WWW::DestroyWWW", NORVO_BINDING(WWW_DestroyWWW)},
    {"NorvoEngine.WWW::InitWWW", NORVO_BINDING(WWW_InitWWW)},
    {"NorvoEngine.WWW::enforceWebSecurityRestrictions", NORVO_BINDING(WWW_enforceWebSecurityRestrictions)},
    {"NorvoEngine.WWW::get_responseHeadersString", NORVO_BINDING(WWW_get_responseHeadersString)},
    {"NorvoEngine.WWW::get_bytes", NORVO_BINDING(WWW_get_bytes)},
    {"NorvoEngine.WWW::get_size", NORVO_BINDING(WWW_get_size)},
    {"NorvoEngine.WWW::get_error", NORVO_BINDING(WWW_get_error)},
    {"NorvoEngine.WWW::GetTexture", NORVO_BINDING(WWW_GetTexture)},
    {"NorvoEngine.WWW::LoadImageIntoTexture", NORVO_BINDING(WWW_LoadImageIntoTexture)},
    {"NorvoEngine.WWW::get_isDone", NORVO_BINDING(WWW_get_isDone)},
    {"NorvoEngine.WWW::GetURL", NORVO_BINDING(WWW_GetURL)},
    {"NorvoEngine.WWW::get_progress", NORVO_BINDING(WWW_get_progress)},
    {"NorvoEngine.WWW::get_uploadProgress", NORVO_BINDING(WWW_get_uploadProgress)},
    {"NorvoEngine.WWW::get_bytesDownloaded", NORVO_BINDING(WWW_get_bytesDownloaded)},
    {"NorvoEngine.WWW::LoadNorvoWeb", NORVO_BINDING(WWW_LoadNorvoWeb)},
    {"NorvoEngine.WWW::get_url", NORVO_BINDING(WWW_get_url)},
    {"NorvoEngine.WWW::get_assetBundle", NORVO_BINDING(WWW_get_assetBundle)},
    {"NorvoEngine.WWW::get_threadPriority", NORVO_BINDING(WWW_get_threadPriority)},
    {"NorvoEngine.WWW::set_threadPriority", NORVO_BINDING(WWW_set_threadPriority)},
    {"NorvoEngine.WWW::.ctor", NORVO_BINDING(WWW_CtorCached)},
    {"NorvoEngine.Caching::CleanCache", NORVO_BINDING(Caching_CleanCache)},
    {"NorvoEngine.Caching::CleanNamedCache", NORVO_BINDING(Caching_CleanNamedCache)},
    {"NorvoEngine.Caching::DeleteFromCache", NORVO_BINDING(Caching_DeleteFromCache)},
    {"NorvoEngine.Caching::GetVersionFromCache", NORVO_BINDING(Caching_GetVersionFromCache)},
    {"NorvoEngine.Caching::IsVersionCached", NORVO_BINDING(Caching_IsVersionCached)},
    {"NorvoEngine.Caching::MarkAsUsed", NORVO_BINDING(Caching_MarkAsUsed)},
    {"NorvoEngine.Caching::get_index", NORVO_BINDING(Caching_get_index)},
    {"NorvoEngine.Caching::get_spaceFree", NORVO_BINDING(Caching_get_spaceFree)},
    {"NorvoEngine.Caching::get_maximumAvailableDiskSpace", NORVO_BINDING(Caching_get_maximumAvailableDiskSpace)},
    {"NorvoEngine.Caching::set_maximumAvailableDiskSpace", NORVO_BINDING(Caching_set_maximumAvailableDiskSpace)},
    {"NorvoEngine.Caching::get_spaceOccupied", NORVO_BINDING(Caching_get_spaceUsed)},
    {"NorvoEngine.Caching::get_spaceAvailable", NORVO_BINDING(Caching_get_spaceFree)},
    {"NorvoEngine.Caching::get_spaceUsed", NORVO_BINDING(Caching_get_spaceUsed)},
    {"NorvoEngine.Caching::get_expirationDelay", NORVO_BINDING(Caching_get_expirationDelay)},
    {"NorvoEngine.Caching::set_expirationDelay", NORVO_BINDING(Caching_set_expirationDelay)},
    {"NorvoEngine.Caching::get_enabled", NORVO_BINDING(Caching_get_enabled)},
    {"NorvoEngine.Caching::set_enabled", NORVO_BINDING(Caching_set_enabled)},
    {"NorvoEngine.Caching::get_ready", NORVO_BINDING(Caching_get_ready)},
    {"NorvoEngine.Caching::SetNoBackupFlag", NORVO_BINDING(Caching_SetNoBackupFlag)},
    {"NorvoEngine.Caching::ResetNoBackupFlag", NORVO_BINDING(Caching_ResetNoBackupFlag)},
    {"NorvoEngine.NorvoLogWriter::WriteStringToNorvoLog", NORVO_BINDING(NorvoLogWriter_WriteStringToNorvoLog)},
};
} // namespace

void RegisterWWWBindings()
{
    RegisterInternalCalls(kWWWCalls);
}
