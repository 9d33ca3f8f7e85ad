/*
 * Runs a camera from device list to texture. NorvoCameraCaptureCreate builds a controller and
 * InitCapture wires device, input, output and session together; after Start, each frame reaches
 * CaptureOutputDidOutputSampleBuffer, which samples it, records its size and calls the shared
 * frame sink. The sampling record also holds the last image, which NorvoCameraCaptureReadToMemory
 * copies out. NorvoCameraCaptureStop takes the session apart and deletes the controller, so the
 * pointer must not be used after it.
 */
#include "Classes/Norvo/Capture/CameraCapture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Classes/AppControllerNotifications.h"
#include "Platform/AVFoundation/AVCapture.h"
#include "Platform/AVFoundation/MediaBuffers.h"
#include "Runtime/PlatformIOS/Device/PlatformServices.h"

namespace
{
// One sink for all controllers; the frame record passed along tells their frames apart.
WebCamFrameArrivedFunction s_WebCamFrameArrived = nullptr;

struct CapturePreset
{
    const char* name;
    int width;
};

// Built on first use, as the platform's constants are only there at run time.
const CapturePreset* CapturePresets()
{
    static const CapturePreset presets[] = {{kAVCaptureSessionPreset352x288, 352},
                                            {kAVCaptureSessionPreset640x480, 640},
                                            {kAVCaptureSessionPreset1280x720, 1280},
                                            {kAVCaptureSessionPreset1920x1080, 1920}};
    return presets;
}
// Must equal the number of rows in CapturePresets, which hands back a bare pointer without a
// length.
const int kCapturePresetCount = 4;

// The platform's assertion handler in a release build: it reports and the code goes on.
void ReportCaptureAssertion(const char* text)
{
    std::fprintf(stderr, "Assertion failed: %s\n", text);
}
} // namespace

void SetWebCamFrameArrivedFunction(WebCamFrameArrivedFunction function)
{
    s_WebCamFrameArrived = function;
}

CameraCaptureController::CameraCaptureController() = default;

CameraCaptureController::~CameraCaptureController()
{
    // Stop clears captureSession, so a controller already stopped, as in NorvoCameraCaptureStop,
    // is not torn down a second time. One whose InitCapture failed early has no session either,
    // and its members free themselves.
    if (captureSession)
        Stop();
}

bool CameraCaptureController::InitCapture(AVCaptureDevice* device, int requestedWidth, int requestedHeight, float fps)
{
    // Only a refusal ends the set-up here; a permission not yet asked for (0) lets it go on.
    if (GetCaptureAuthorization(1) == 2)
        return false;
    captureDevice = device;
    captureInput = AVCaptureDeviceInput::Create(device);
    captureOutput.reset(new AVCaptureVideoDataOutput());
    if (!captureInput || !captureOutput)
        return false;
    captureOutput->alwaysDiscardsLateVideoFrames = true;

    // The device's frame durations may be changed only under this lock. When it is not granted,
    // set-up continues and the rate stays as it was.
    if (device->LockForConfiguration())
    {
        // Both limits come from the chosen range, so the camera may run anywhere inside it: asking
        // for 30 from a range of 15 to 60 leaves all of 15 to 60 open. Without a range, the
        // output's shortest frame duration is set to 1/fps instead.
        if (const AVFrameRateRange* range = PickFrameRateRange(fps))
        {
            if (device->answersActiveVideoMinFrameDuration)
                device->activeVideoMinFrameDuration = range->minFrameDuration;
            if (device->answersActiveVideoMaxFrameDuration)
                device->activeVideoMaxFrameDuration = range->maxFrameDuration;
        }
        else
            captureOutput->minFrameDuration = CMTimeMake(1, static_cast<int32_t>(fps));
        device->UnlockForConfiguration();
    }

    // The callback captures this, so the controller has to stay at one address and outlive the
    // output; Stop detaches and frees the output before the controller goes.
    captureOutput->SetSampleBufferDelegate([this](CMSampleBuffer* frame)
                                           { CaptureOutputDidOutputSampleBuffer(frame); });
    // Four bytes a pixel, which the row size in NorvoCameraCaptureReadToMemory depends on.
    captureOutput->pixelFormat = kCVPixelFormatType_32BGRA;

    captureSession.reset(new AVCaptureSession());
    captureSession->AddInput(captureInput.get());
    captureSession->AddOutput(captureOutput.get());
    // Needs the session made above: PickPresetFromWidth asks it which presets it accepts, and
    // without one would reject them all.
    captureSession->SetSessionPreset(PickPresetFromWidth(requestedWidth, requestedHeight));

    VideoSamplingInit(&cmVideoSampling);
    // Both stay 0 until a frame brings its real size, so NorvoCameraCaptureSize answers 0 by 0
    // before the first frame.
    width = height = 0;
    return true;
}

void CameraCaptureController::Start()
{
    if (captureSession)
        captureSession->StartRunning();
}

void CameraCaptureController::Pause()
{
    if (captureSession)
        captureSession->StopRunning();
}

void CameraCaptureController::Stop()
{
    // The session was given bare pointers to the input and output, so it is halted and emptied
    // before they are freed below.
    if (captureSession)
    {
        captureSession->StopRunning();
        captureSession->RemoveInput(captureInput.get());
        captureSession->RemoveOutput(captureOutput.get());
    }
    captureSession.reset();
    captureInput.reset();
    captureOutput.reset();
    captureDevice = nullptr;
    // Last, once the output and its callback are gone, so that no frame can be sampled into a
    // released record.
    VideoSamplingRelease(&cmVideoSampling);
}

std::string CameraCaptureController::PickPresetFromWidth(int requestedWidth, int) const
{
    // A start far from any usual width, so the first accepted preset replaces it. For 800 the
    // distances are 448 for 352, 160 for 640 and 480 for 1280, so 640x480 is chosen.
    int bestWidth = -10000;
    const char* chosen = nullptr;
    for (int i = 0; i < kCapturePresetCount; ++i)
    {
        const CapturePreset& preset = CapturePresets()[i];
        // Strictly nearer only: 960 lies 320 from both 640 and 1280, and 640 stays. A preset the
        // session rejects leaves the best one as it was.
        if (std::abs(requestedWidth - preset.width) < std::abs(requestedWidth - bestWidth) && captureSession &&
            captureSession->CanSetSessionPreset(preset.name))
        {
            chosen = preset.name;
            bestWidth = preset.width;
        }
    }
    if (!chosen)
    {
        // Reached when the session accepts none of the listed presets or there is no session; the
        // caller still gets a preset to capture with.
        ReportCaptureAssertion("Cannot pick capture preset");
        return kAVCaptureSessionPresetHigh;
    }
    return chosen;
}

const AVFrameRateRange* CameraCaptureController::PickFrameRateRange(float fps) const
{
    if (!captureDevice || !captureDevice->answersActiveFormat)
        return nullptr;
    const std::vector<AVFrameRateRange>& ranges = captureDevice->activeFormatFrameRateRanges;
    const AVFrameRateRange* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const AVFrameRateRange& range : ranges)
    {
        // The rate inside this range that comes closest to the request, equal to it when the range
        // contains it. For a request of 24, a range of 30 to 60 gives 30 (distance 6) and one of 5
        // to 20 gives 20 (distance 4), so the second wins.
        const double clamped =
            fps > range.maxFrameRate ? range.maxFrameRate : (fps > range.minFrameRate ? fps : range.minFrameRate);
        const double distance = std::fabs(fps - clamped);
        if (distance < bestDistance)
        {
            best = &range;
            bestDistance = distance;
        }
    }
    if (!best)
    {
        ReportCaptureAssertion("Cannot pick frame rate range");
        // The platform would hand back its first range; a format with none has nothing to give.
        return ranges.empty() ? nullptr : &ranges.front();
    }
    // Points into the device's own list, so it is good only while that list stays unchanged.
    return best;
}

void CameraCaptureController::CaptureOutputDidOutputSampleBuffer(CMSampleBuffer* buffer)
{
    int w = 0, h = 0;
    // The size is taken from each frame, not from the preset, so width and height follow whatever
    // the camera really delivers.
    const uintptr_t texture = VideoSamplingSampleBuffer(&cmVideoSampling, buffer, &w, &h);
    width = static_cast<unsigned long>(w);
    height = static_cast<unsigned long>(h);
    // The sink is also called with texture 0, when no texture could be made for the frame.
    if (s_WebCamFrameArrived)
        s_WebCamFrameArrived(texture, userData);
}

void NorvoCameraCaptureListDevices(void* list, CameraCaptureAddDevice add)
{
    // A device's place in this walk is the index that NorvoCameraCaptureCreate expects.
    for (AVCaptureDevice* device : AVCaptureVideoDevices())
        add(list, device->localizedName.c_str(), device->position == kAVCaptureDevicePositionFront);
}

CameraCaptureController* NorvoCameraCaptureCreate(int deviceIndex, int width, int height, int fps, void* frameRecord)
{
    const std::vector<AVCaptureDevice*>& devices = AVCaptureVideoDevices();
    if (deviceIndex < 0 || static_cast<size_t>(deviceIndex) >= devices.size())
        return nullptr;
    // Held by a unique_ptr so that a failed InitCapture frees it; release hands it to the caller
    // only on success.
    std::unique_ptr<CameraCaptureController> controller(new CameraCaptureController());
    if (!controller->InitCapture(devices[deviceIndex], width, height, static_cast<float>(fps)))
        return nullptr;
    // Set in time for the first frame, since capture begins only with Start.
    controller->userData = frameRecord;
    return controller.release();
}

void NorvoCameraCaptureStart(CameraCaptureController* controller)
{
    controller->Start();
}

void NorvoCameraCapturePause(CameraCaptureController* controller)
{
    controller->Pause();
}

void NorvoCameraCaptureStop(CameraCaptureController* controller)
{
    controller->Stop();
    delete controller;
}

void NorvoCameraCaptureSize(CameraCaptureController* controller, int* width, int* height)
{
    *width = static_cast<int>(controller->width);
    *height = static_cast<int>(controller->height);
}

void NorvoCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height)
{
    CVPixelBuffer* image = controller->cmVideoSampling.cvImageBuffer;
    if (width <= 0 || height <= 0 || static_cast<unsigned long>(width) != controller->width ||
        static_cast<unsigned long>(height) != controller->height || !image)
    {
        ReportCaptureAssertion("w == controller->_width && h == controller->_height");
        return;
    }
    // The base address may be read only while the buffer is locked, so the copy stays between the
    // two calls.
    image->LockBaseAddress();
    const uint8_t* source = image->BaseAddress();
    const size_t rowBytes = size_t(width) * 4;
    uint8_t* out = static_cast<uint8_t*>(destination);
    // Flips the rows: at height 480, output row 0 comes from source row 479. The source advances
    // by its own BytesPerRow, which can exceed width * 4 through padding, and the padding is left
    // out of the packed result.
    for (int i = 0; i < height; ++i)
        std::memcpy(out + rowBytes * i, source + size_t(image->BytesPerRow()) * (height - 1 - i), rowBytes);
    image->UnlockBaseAddress();
}

int CameraVideoRotationDegrees(int orientation, bool frontCamera)
{
    switch (orientation)
    {
    case 1:
        return 90;
    case 2:
        return 270;
    case 3:
        // The camera's side matters only for orientations 3 and 4, where front and back swap their
        // answers.
        return frontCamera ? 180 : 0;
    case 4:
        return frontCamera ? 0 : 180;
    }
    ReportCaptureAssertion("false && \"bad orientation returned from NorvoCurrentOrientation()\"");
    return -1;
}

int NorvoCameraCaptureVideoRotationDeg(CameraCaptureController* controller)
{
    // Without a device the camera counts as not front-facing, so orientation 3 gives 0.
    const bool front =
        controller->captureDevice && controller->captureDevice->position == kAVCaptureDevicePositionFront;
    return CameraVideoRotationDegrees(NorvoCurrentOrientation(), front);
}

bool NorvoCameraCaptureIsFlipped(CameraCaptureController*)
{
    // Only CoreVideo textures can be flipped, and this platform makes none.
    return false;
}
