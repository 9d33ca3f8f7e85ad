// The native side of NorvoEngine.SystemInfo: the machine's facts and the graphics device's capability
// record. Render-texture answers need render textures to be enabled (the device renders to textures
// and they were not switched off).
#include <string>
#include <sys/utsname.h>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Threads/SystemInfo.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/Player/Input/MotionSensors.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
// Every answer here is a plain read with no managed object behind it, so there is no `self` to
// convert. System facts come from uname and the platform helpers, and graphics facts from the
// single record returned by GetGraphicsCaps. RenderTexturesSupported is the common gate: cubemap
// rendering, target count, format support, image effects and shadows all answer no or 0 while it
// is false. A few answers are constants, and the phone test behind the vibration answer is the
// only result kept between calls.
const int kHandheldDeviceType = 1;

bool RenderTexturesSupported()
{
    return RenderTexture::IsEnabled();
}

// The capability record has no level of its own for image effects: they are render-texture blits.
bool ImageEffectsSupported()
{
    return RenderTexturesSupported();
}

bool DeviceSupportsShadows()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Every condition has to hold. A shaderCaps of 20 passes and 19 does not, and one missing
    // item, such as the depth render-texture format, is enough to rule shadows out.
    return caps.shaderCaps >= 20 && caps.hasRenderToTexture && caps.hasRenderToCubemap &&
           caps.supportsRenderTextureFormat[kRTFormatDepth] && ImageEffectsSupported();
}

ScriptingString* SystemInfo_get_operatingSystem()
{
    utsname names;
    // The fields of `names` are not set until uname succeeds, so a failure returns an empty string
    // without reading them.
    if (uname(&names) != 0)
        return Scripting::StringToManaged("");
    // On iOS this gives the kernel's name and release, such as "Darwin" followed by the kernel
    // release, not the iOS version shown to users.
    return Scripting::StringToManaged(Format("%s %s", names.sysname, names.release).c_str());
}

ScriptingString* SystemInfo_get_processorType()
{
    utsname names;
    // The order matters: `machine` may be read only after uname has succeeded. A failed call and
    // an empty field both give "UNKNOWN". On an iOS device the field holds the hardware model
    // identifier, not the name of a processor.
    return Scripting::StringToManaged(uname(&names) == 0 && names.machine[0] ? names.machine : "UNKNOWN");
}

int SystemInfo_get_processorCount()
{
    return GetProcessorCount();
}

int SystemInfo_get_systemMemorySize()
{
    // Counted in megabytes, like the graphics memory size below, so scripts can compare the two
    // directly.
    return GetPhysicalMemoryMB();
}

int SystemInfo_get_graphicsMemorySize()
{
    return static_cast<int>(GetGraphicsCaps().videoMemoryMB);
}

ScriptingString* SystemInfo_get_graphicsDeviceName()
{
    return Scripting::StringToManaged(GetGraphicsCaps().rendererString.c_str());
}

ScriptingString* SystemInfo_get_graphicsDeviceVendor()
{
    return Scripting::StringToManaged(GetGraphicsCaps().vendorString.c_str());
}

ScriptingString* SystemInfo_get_graphicsDeviceVersion()
{
    // Scripts get the fixedVersionString field of the record, which is a separate field from the
    // renderer and vendor strings above.
    return Scripting::StringToManaged(GetGraphicsCaps().fixedVersionString.c_str());
}

int SystemInfo_get_graphicsDeviceID()
{
    return GetGraphicsCaps().rendererID;
}

int SystemInfo_get_graphicsDeviceVendorID()
{
    return GetGraphicsCaps().vendorID;
}

int SystemInfo_get_graphicsShaderLevel()
{
    // This is the same number that DeviceSupportsShadows compares with 20. A script that sees 20
    // or more therefore knows only one of the shadow conditions is met.
    return GetGraphicsCaps().shaderCaps;
}

int SystemInfo_get_graphicsPixelFillrate()
{
    // No fill rate is measured here, so the answer is -1 on every device and must not be used as a
    // speed.
    return -1;
}

MonoBoolean SystemInfo_get_supportsShadows()
{
    // The answer is false as soon as one part is missing. A requirement added to
    // DeviceSupportsShadows takes effect here too.
    return RenderTexturesSupported() && GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatDepth] &&
           DeviceSupportsShadows();
}

MonoBoolean SystemInfo_get_supportsRenderTextures()
{
    return RenderTexturesSupported();
}

MonoBoolean SystemInfo_get_supportsRenderToCubemap()
{
    // The cubemap flag of the device counts only while render textures are enabled. Switching them
    // off makes this false even on hardware that has the ability.
    return RenderTexturesSupported() && GetGraphicsCaps().hasRenderToCubemap;
}

MonoBoolean SystemInfo_get_supportsImageEffects()
{
    return ImageEffectsSupported();
}

MonoBoolean SystemInfo_get_supports3DTextures()
{
    // The comparison turns the stored flag into a plain true or false. This and the compute,
    // instancing, sparse-texture and stencil answers come straight from the record and do not
    // depend on render textures being enabled.
    return GetGraphicsCaps().has3DTexture != 0;
}

MonoBoolean SystemInfo_get_supportsComputeShaders()
{
    return GetGraphicsCaps().hasComputeShader != 0;
}

MonoBoolean SystemInfo_get_supportsInstancing()
{
    return GetGraphicsCaps().hasInstancing != 0;
}

MonoBoolean SystemInfo_get_supportsSparseTextures()
{
    return GetGraphicsCaps().hasSparseTextures != 0;
}

int SystemInfo_get_supportedRenderTargetCount()
{
    // With maxMRTs at 4 the answer is 4 while render textures are enabled and 0 when they are not,
    // so scripts must be ready for 0.
    return RenderTexturesSupported() ? GetGraphicsCaps().maxMRTs : 0;
}

MonoBoolean SystemInfo_get_supportsStencil()
{
    return GetGraphicsCaps().hasStencil != 0;
}

// One body shared by three table rows: vertex programs, accelerometer and location service. It
// looks at nothing, so for location it says nothing about whether the user has given permission.
MonoBoolean SystemInfo_get_true()
{
    return true;
}

// The format is taken as unsigned, so a negative one is refused too.
MonoBoolean SystemInfo_SupportsRenderTextureFormat(int format)
{
    // The test also guards the array index further down. A format of -1 becomes 4294967295 as
    // unsigned, which is above any valid count, so one comparison covers both ends.
    if (static_cast<unsigned>(format) >= static_cast<unsigned>(kRTFormatCount))
    {
        Scripting::RaiseArgumentException(
            "Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat");
        // The exception is pending by now, and false only fills the return value.
        return false;
    }
    // A valid format can still be answered with false: either render textures are off or the
    // device lacks that format.
    return RenderTexturesSupported() && GetGraphicsCaps().supportsRenderTextureFormat[format];
}

int SystemInfo_get_npotSupport()
{
    return GetGraphicsCaps().npot;
}

int SystemInfo_get_deviceType()
{
    // The constant crosses to managed code as a bare int, so it has to equal the number that the
    // managed side gives to handheld devices.
    return kHandheldDeviceType;
}

int SystemInfo_get_maxTextureSize()
{
    return GetGraphicsCaps().maxTextureSize;
}

ScriptingString* SystemInfo_get_deviceUniqueIdentifier()
{
    return Scripting::StringToManaged(GetDeviceUniqueIdentifier());
}

ScriptingString* SystemInfo_get_deviceName()
{
    return Scripting::StringToManaged(GetDeviceName());
}

ScriptingString* SystemInfo_get_deviceModel()
{
    return Scripting::StringToManaged(GetDeviceModel());
}

MonoBoolean SystemInfo_get_supportsGyroscope()
{
    // Asked afresh on each call, unlike the vibration answer below, which is worked out once.
    return IsGyroAvailable();
}

// Only phones vibrate; the model does not change while the program runs.
MonoBoolean SystemInfo_get_supportsVibration()
{
    // The static is set on the first call and kept. Only the first six characters count, so a
    // model such as "iPhone7,2" gives true and "iPad4,1" gives false. A model shorter than six
    // characters compares as unequal and gives false.
    static const bool s_Phone = std::string(GetDeviceModel()).compare(0, 6, "iPhone") == 0;
    return s_Phone;
}

// Rows may share a function, as those bound to SystemInfo_get_true do. To give one of them a real
// test, write a new function and change its row, because editing the shared body would change the
// others as well.
const InternalCall kSystemInfoCalls[] = {
    {"NorvoEngine.SystemInfo::get_operatingSystem", NORVO_BINDING(SystemInfo_get_operatingSystem)},
    {"NorvoEngine.SystemInfo::get_processorType", NORVO_BINDING(SystemInfo_get_processorType)},
    {"NorvoEngine.SystemInfo::get_processorCount", NORVO_BINDING(SystemInfo_get_processorCount)},
    {"NorvoEngine.SystemInfo::get_systemMemorySize", NORVO_BINDING(SystemInfo_get_systemMemorySize)},
    {"NorvoEngine.SystemInfo::get_graphicsMemorySize", NORVO_BINDING(SystemInfo_get_graphicsMemorySize)},
    {"NorvoEngine.SystemInfo::get_graphicsDeviceName", NORVO_BINDING(SystemInfo_get_graphicsDeviceName)},
    {"NorvoEngine.SystemInfo::get_graphicsDeviceVendor", NORVO_BINDING(SystemInfo_get_graphicsDeviceVendor)},
    {"NorvoEngine.SystemInfo::get_graphicsDeviceID", NORVO_BINDING(SystemInfo_get_graphicsDeviceID)},
    {"NorvoEngine.SystemInfo::get_graphicsDeviceVendorID", NORVO_BINDING(SystemInfo_get_graphicsDeviceVendorID)},
    {"NorvoEngine.SystemInfo::get_graphicsDeviceVersion", NORVO_BINDING(SystemInfo_get_graphicsDeviceVersion)},
    {"NorvoEngine.SystemInfo::get_graphicsShaderLevel", NORVO_BINDING(SystemInfo_get_graphicsShaderLevel)},
    {"NorvoEngine.SystemInfo::get_graphicsPixelFillrate", NORVO_BINDING(SystemInfo_get_graphicsPixelFillrate)},
    {"NorvoEngine.SystemInfo::get_supportsShadows", NORVO_BINDING(SystemInfo_get_supportsShadows)},
    {"NorvoEngine.SystemInfo::get_supportsRenderTextures", NORVO_BINDING(SystemInfo_get_supportsRenderTextures)},
    {"NorvoEngine.SystemInfo::get_supportsRenderToCubemap", NORVO_BINDING(SystemInfo_get_supportsRenderToCubemap)},
    {"NorvoEngine.SystemInfo::get_supportsImageEffects", NORVO_BINDING(SystemInfo_get_supportsImageEffects)},
    {"NorvoEngine.SystemInfo::get_supports3DTextures", NORVO_BINDING(SystemInfo_get_supports3DTextures)},
    {"NorvoEngine.SystemInfo::get_supportsComputeShaders", NORVO_BINDING(SystemInfo_get_supportsComputeShaders)},
    {"NorvoEngine.SystemInfo::get_supportsInstancing", NORVO_BINDING(SystemInfo_get_supportsInstancing)},
    {"NorvoEngine.SystemInfo::get_supportsSparseTextures", NORVO_BINDING(SystemInfo_get_supportsSparseTextures)},
    {"NorvoEngine.SystemInfo::get_supportedRenderTargetCount",
     NORVO_BINDING(SystemInfo_get_supportedRenderTargetCount)},
    {"NorvoEngine.SystemInfo::get_supportsStencil", NORVO_BINDING(SystemInfo_get_supportsStencil)},
    {"NorvoEngine.SystemInfo::get_supportsVertexPrograms", NORVO_BINDING(SystemInfo_get_true)},
    {"NorvoEngine.SystemInfo::SupportsRenderTextureFormat", NORVO_BINDING(SystemInfo_SupportsRenderTextureFormat)},
    {"NorvoEngine.SystemInfo::get_npotSupport", NORVO_BINDING(SystemInfo_get_npotSupport)},
    {"NorvoEngine.SystemInfo::get_deviceUniqueIdentifier", NORVO_BINDING(SystemInfo_get_deviceUniqueIdentifier)},
    {"NorvoEngine.SystemInfo::get_deviceName", NORVO_BINDING(SystemInfo_get_deviceName)},
    {"NorvoEngine.SystemInfo::get_deviceModel", NORVO_BINDING(SystemInfo_get_deviceModel)},
    {"NorvoEngine.SystemInfo::get_supportsAccelerometer", NORVO_BINDING(SystemInfo_get_true)},
    {"NorvoEngine.SystemInfo::get_supportsLocationService", NORVO_BINDING(SystemInfo_get_true)},
    {"NorvoEngine.SystemInfo::get_supportsGyroscope", NORVO_BINDING(SystemInfo_get_supportsGyroscope)},
    {"NorvoEngine.SystemInfo::get_supportsVibration", NORVO_BINDING(SystemInfo_get_supportsVibration)},
    {"NorvoEngine.SystemInfo::get_deviceType", NORVO_BINDING(SystemInfo_get_deviceType)},
    {"NorvoEngine.SystemInfo::get_maxTextureSize", NORVO_BINDING(SystemInfo_get_maxTextureSize)},
};
} // namespace

// Must run before a script reads any SystemInfo property. It only registers the functions: no
// device or graphics query happens until one of them is called.
void RegisterSystemInfoBindings()
{
    RegisterInternalCalls(kSystemInfoCalls);
}
