/*
 * Gives the engine fake capture devices that film a small generated clip, and lets managed tests
 * step them and predict their pixels. CamerasInstall replaces the device list, CamerasFilm asks
 * one texture's running capture session for a frame, and CamerasClipColor computes the expected
 * colour from the same clip dimensions.
 */
#include "Tests/Managed/EngineHost/TestCameras.h"

#include <memory>
#include <vector>

#include "Classes/Norvo/Capture/CameraCapture.h"
#include "Platform/AVFoundation/AVCapture.h"
#include "Platform/AVFoundation/VideoClip.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Sound/Video/WebCamTexture.h"

namespace
{
// Shared by CamerasInstall and CamerasClipColor: the expected colours match the filmed ones only
// while both use the same size.
const uint32_t kClipWidth = 4, kClipHeight = 2, kClipFrames = 2;

void CamerasInstall(ScriptingArray* names, ScriptingArray* frontFacing)
{
    std::vector<std::unique_ptr<AVCaptureDevice>> devices;
    for (size_t i = 0; i < Scripting::GetArrayLength(names); ++i)
    {
        std::unique_ptr<AVCaptureDevice> device(new AVCaptureDevice());
        device->localizedName =
            MonoStringToCpp(reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(names, i)));
        // Managed bool elements are one byte wide, hence the element size of 1. The array is read
        // at each index of names, so it must be at least as long.
        const bool front = *static_cast<uint8_t*>(Scripting::GetArrayElementPtr(frontFacing, i, 1)) != 0;
        device->position = front ? kAVCaptureDevicePositionFront : kAVCaptureDevicePositionBack;
        device->scene = MakeTestClip(kClipWidth, kClipHeight, kClipFrames, 30);
        devices.push_back(std::move(device));
    }
    SetCaptureDevices(std::move(devices));
}

void CamerasFilm(ScriptingObject* texture)
{
    WebCamTexture* camera = ScriptingObjectToObjectOrThrow<WebCamTexture>(texture);
    // A texture without a capture record or controller is skipped, so filming it does nothing.
    if (camera && camera->GetCaptureRecord() && camera->GetCaptureRecord()->controller)
        camera->GetCaptureRecord()->controller->captureSession->CaptureFrame();
}

uint32_t CamerasClipColor(int frame, int x, int y)
{
    return TestClipColor(uint32_t(frame), uint32_t(x), uint32_t(y), kClipWidth, kClipHeight);
}
} // namespace

void RegisterTestCameraInternalCalls()
{
    Scripting::RegisterInternalCall("NorvoTests.Cameras::Install", reinterpret_cast<const void*>(&CamerasInstall));
    Scripting::RegisterInternalCall("NorvoTests.Cameras::Film", reinterpret_cast<const void*>(&CamerasFilm));
    Scripting::RegisterInternalCall("NorvoTests.Cameras::ClipColor", reinterpret_cast<const void*>(&CamerasClipColor));
}
