// The native side of NorvoEngine.WebCamTexture: creation from scripts, playback, the stored capture
// request, the device list and pixel reads of the current camera frame. Each call on an instance
// resolves the managed texture to its camera texture; a destroyed one raises NullReferenceException.
#include "Runtime/Sound/Video/WebCamTextureBindings.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Sound/Video/WebCamTexture.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/Image/ImagePixelAccess.h"
#include "Runtime/TexturesText/Image/ImageReference.h"

namespace
{
const char kNotRunning[] = "Cannot get pixels when webcam is not running";

// The managed WebCamDevice: a string reference and the flag word.
struct ManagedWebCamDevice
{
    ScriptingString* name;
    int32_t flags;
};

WebCamTexture* Self(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<WebCamTexture>(self);
}

void WebCamTexture_Internal_CreateWebCamTexture(ScriptingObject* self, ScriptingString* device, int requestedWidth,
                                                int requestedHeight, int requestedFPS)
{
    WebCamTexture* texture = NewObjectForScript<WebCamTexture>();
    ConnectAndAwake(self, texture);
    texture->SetRequestedFPS(static_cast<float>(requestedFPS));
    texture->SetRequestedWidth(requestedWidth);
    texture->SetRequestedHeight(requestedHeight);
    // An empty name becomes the first camera's. Without any camera it stays empty rather than taking
    // the "no camera available." placeholder, so Play reports that no webcam exists (instead of
    // looking for a camera of that name) and a camera attached later is found.
    std::string name = MonoStringToCpp(device);
    if (name.empty())
    {
        const std::vector<WebCamDeviceEntry> devices = WebCamTexture::ListDevices();
        if (!devices.empty())
            name = devices.front().name;
    }
    texture->SetDeviceName(name);
}

void WebCamTexture_INTERNAL_CALL_Play(ScriptingObject* self)
{
    if (WebCamTexture* texture = Self(self))
        texture->Play();
}

void WebCamTexture_INTERNAL_CALL_Pause(ScriptingObject* self)
{
    if (WebCamTexture* texture = Self(self))
        texture->Pause();
}

void WebCamTexture_INTERNAL_CALL_Stop(ScriptingObject* self)
{
    if (WebCamTexture* texture = Self(self))
        texture->Stop();
}

MonoBoolean WebCamTexture_get_isPlaying(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture && texture->IsPlaying();
}

ScriptingString* WebCamTexture_get_deviceName(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture ? Scripting::StringToManaged(texture->GetDeviceName().c_str()) : nullptr;
}

void WebCamTexture_set_deviceName(ScriptingObject* self, ScriptingString* name)
{
    if (WebCamTexture* texture = Self(self))
        texture->SetDeviceName(MonoStringToCpp(name));
}

float WebCamTexture_get_requestedFPS(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture ? texture->GetRequestedFPS() : 0.0f;
}

void WebCamTexture_set_requestedFPS(ScriptingObject* self, float fps)
{
    if (WebCamTexture* texture = Self(self))
        texture->SetRequestedFPS(fps);
}

int WebCamTexture_get_requestedWidth(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture ? texture->GetRequestedWidth() : 0;
}

void WebCamTexture_set_requestedWidth(ScriptingObject* self, int width)
{
    if (WebCamTexture* texture = Self(self))
        texture->SetRequestedWidth(width);
}

int WebCamTexture_get_requestedHeight(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture ? texture->GetRequestedHeight() : 0;
}

void WebCamTexture_set_requestedHeight(ScriptingObject* self, int height)
{
    if (WebCamTexture* texture = Self(self))
        texture->SetRequestedHeight(height);
}

MonoBoolean WebCamTexture_get_isReadable(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture && texture->IsReadable();
}

void WebCamTexture_MarkNonReadable(ScriptingObject* self)
{
    if (WebCamTexture* texture = Self(self))
        texture->SetReadable(false);
}

ScriptingArray* WebCamTexture_get_devices()
{
    const std::vector<WebCamDeviceEntry> devices = WebCamTexture::ListDevices();
    ScriptingClass* deviceClass = Scripting::GetEngineClass("WebCamDevice", false);
    if (!deviceClass)
        return nullptr;
    ScriptingArray* array = Scripting::CreateArray(deviceClass, sizeof(ManagedWebCamDevice), devices.size());
    for (size_t i = 0; i < devices.size(); ++i)
    {
        ManagedWebCamDevice* element =
            static_cast<ManagedWebCamDevice*>(Scripting::GetArrayElementPtr(array, i, sizeof(ManagedWebCamDevice)));
        element->flags = devices[i].flags;
        mono_gc_wbarrier_set_arrayref(
            reinterpret_cast<MonoArray*>(array), &element->name,
            reinterpret_cast<MonoObject*>(Scripting::StringToManaged(devices[i].name.c_str())));
    }
    return array;
}

// The frame as an image of buffer width x buffer height, or no image (null data) before the first
// frame.
ImageReference FrameImage(WebCamTexture& texture)
{
    uint32_t* frame = texture.GetFrameBuffer();
    if (!frame)
        return ImageReference();
    return ImageReference(texture.GetBufferWidth(), texture.GetBufferHeight(), texture.GetBufferWidth() * 4,
                          texture.GetFrameFormat(), frame);
}

ColorRGBAf WebCamTexture_GetPixel(ScriptingObject* self, int x, int y)
{
    WebCamTexture* texture = Self(self);
    if (!texture)
        return ColorRGBAf();
    if (!texture->IsCapturing())
    {
        NORVO_ERROR(kNotRunning);
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const ImageReference frame = FrameImage(*texture);
    if (!frame.GetImageData())
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    const ColorRGBA32 c = GetImagePixel32(frame.GetImageData(), frame.GetWidth(), frame.GetHeight(), frame.GetFormat(),
                                          texture->GetWrapMode(), x, y);
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

ScriptingArray* WebCamTexture_GetPixels(ScriptingObject* self, int x, int y, int blockWidth, int blockHeight)
{
    WebCamTexture* texture = Self(self);
    if (!texture)
        return nullptr;
    if (blockWidth < 0 || blockHeight < 0)
    {
        Scripting::RaiseArgumentException("GetPixels: block width and height must not be negative");
        return nullptr;
    }
    const size_t count = size_t(blockWidth) * size_t(blockHeight);
    ScriptingArray* array = Scripting::CreateArray(GetMonoManager().GetWellKnown().Color, sizeof(ColorRGBAf), count);
    if (count == 0)
        return array;
    if (!texture->IsCapturing())
    {
        NORVO_ERROR(kNotRunning);
        return array;
    }
    const ImageReference frame = FrameImage(*texture);
    if (frame.GetImageData())
        GetImagePixels(frame.GetImageData(), frame.GetWidth(), frame.GetHeight(), frame.GetFormat(), x, y, blockWidth,
                       blockHeight, ScriptingArrayData<ColorRGBAf>(array));
    return array;
}

ScriptingArray* WebCamTexture_GetPixels32(ScriptingObject* self, ScriptingArray* colors)
{
    WebCamTexture* texture = Self(self);
    if (!texture)
        return nullptr;
    const int w = texture->GetDataWidth(), h = texture->GetDataHeight();
    const int64_t wanted = int64_t(w) * int64_t(h);
    if (colors && int64_t(ScriptingArrayLength(colors)) != wanted)
    {
        NORVO_ERROR(Format("Input color array length needs to match width * height, but %d != %d * %d",
                           ScriptingArrayLength(colors), w, h)
                        .c_str());
        return nullptr;
    }
    if (!colors)
        colors = Scripting::CreateArray(GetMonoManager().GetWellKnown().Color32, sizeof(ColorRGBA32),
                                        size_t(wanted > 0 ? wanted : 0));
    if (!texture->IsCapturing())
    {
        NORVO_ERROR(kNotRunning);
        return colors;
    }
    const ImageReference frame = FrameImage(*texture);
    // The frame may have changed size since width and height were read; only a frame of that size
    // fills the array.
    if (!frame.GetImageData() || frame.GetWidth() < w || frame.GetHeight() < h)
        return colors;
    const int destinationRow = GetRowBytesFromWidthAndFormat(w, kTexFormatRGBA32);
    if (int64_t(ScriptingArrayLength(colors)) * 4 < int64_t(destinationRow) * h)
    {
        NORVO_ERROR("Buffer is too small to get image data");
        return colors;
    }
    const ImageReference source(w, h, frame.GetRowBytes(), frame.GetFormat(), frame.GetImageData());
    const ImageReference destination(w, h, destinationRow, kTexFormatRGBA32, ScriptingArrayData<ColorRGBA32>(colors));
    BlitImage(destination, source, 0);
    return colors;
}

int WebCamTexture_get_videoRotationAngle(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture ? texture->GetVideoRotationAngle() : 0;
}

MonoBoolean WebCamTexture_get_videoVerticallyMirrored(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture && texture->IsVideoVerticallyMirrored();
}

MonoBoolean WebCamTexture_get_didUpdateThisFrame(ScriptingObject* self)
{
    WebCamTexture* texture = Self(self);
    return texture && texture->DidUpdateThisFrame();
}

const InternalCall kWebCamTextureBindings[] = {
    {"NorvoEngine.WebCamTexture::Internal_CreateWebCamTexture",
     NORVO_BINDING(WebCamTexture_Internal_CreateWebCamTexture)},
    {"NorvoEngine.WebCamTexture::INTERNAL_CALL_Play", NORVO_BINDING(WebCamTexture_INTERNAL_CALL_Play)},
    {"NorvoEngine.WebCamTexture::INTERNAL_CALL_Pause", NORVO_BINDING(WebCamTexture_INTERNAL_CALL_Pause)},
    {"NorvoEngine.WebCamTexture::INTERNAL_CALL_Stop", NORVO_BINDING(WebCamTexture_INTERNAL_CALL_Stop)},
    {"NorvoEngine.WebCamTexture::get_isPlaying", NORVO_BINDING(WebCamTexture_get_isPlaying)},
    {"NorvoEngine.WebCamTexture::get_deviceName", NORVO_BINDING(WebCamTexture_get_deviceName)},
    {"NorvoEngine.WebCamTexture::set_deviceName", NORVO_BINDING(WebCamTexture_set_deviceName)},
    {"NorvoEngine.WebCamTexture::get_requestedFPS", NORVO_BINDING(WebCamTexture_get_requestedFPS)},
    {"NorvoEngine.WebCamTexture::set_requestedFPS", NORVO_BINDING(WebCamTexture_set_requestedFPS)},
    {"NorvoEngine.WebCamTexture::get_requestedWidth", NORVO_BINDING(WebCamTexture_get_requestedWidth)},
    {"NorvoEngine.WebCamTexture::set_requestedWidth", NORVO_BINDING(WebCamTexture_set_requestedWidth)},
    {"NorvoEngine.WebCamTexture::get_requestedHeight", NORVO_BINDING(WebCamTexture_get_requestedHeight)},
    {"NorvoEngine.WebCamTexture::set_requestedHeight", NORVO_BINDING(WebCamTexture_set_requestedHeight)},
    {"NorvoEngine.WebCamTexture::get_isReadable", NORVO_BINDING(WebCamTexture_get_isReadable)},
    {"NorvoEngine.WebCamTexture::MarkNonReadable", NORVO_BINDING(WebCamTexture_MarkNonReadable)},
    {"NorvoEngine.WebCamTexture::get_devices", NORVO_BINDING(WebCamTexture_get_devices)},
    {"NorvoEngine.WebCamTexture::GetPixel", NORVO_BINDING(WebCamTexture_GetPixel)},
    {"NorvoEngine.WebCamTexture::GetPixels", NORVO_BINDING(WebCamTexture_GetPixels)},
    {"NorvoEngine.WebCamTexture::GetPixels32", NORVO_BINDING(WebCamTexture_GetPixels32)},
    {"NorvoEngine.WebCamTexture::get_videoRotationAngle", NORVO_BINDING(WebCamTexture_get_videoRotationAngle)},
    {"NorvoEngine.WebCamTexture::get_videoVerticallyMirrored",
     NORVO_BINDING(WebCamTexture_get_videoVerticallyMirrored)},
    {"NorvoEngine.WebCamTexture::get_didUpdateThisFrame", NORVO_BINDING(WebCamTexture_get_didUpdateThisFrame)},
};
} // namespace

void RegisterWebCamTextureBindings()
{
    RegisterInternalCalls(kWebCamTextureBindings);
}
