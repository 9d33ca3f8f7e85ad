#pragma once
// The camera side of the engine's webcam texture: lists the video devices, opens one at the preset
// nearest the requested width and at the frame-rate range nearest the requested rate, and turns each
// frame (delivered on the main queue) into a texture through CMVideoSampling, handing it to the frame
// sink with the webcam's frame record. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Norvo/Capture/CMVideoSampling.h"

class AVCaptureDevice;
class AVCaptureDeviceInput;
class AVCaptureSession;
class AVCaptureVideoDataOutput;
class CMSampleBuffer;
struct AVFrameRateRange;

class CameraCaptureController
{
  public:
    CameraCaptureController();
    ~CameraCaptureController();
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    // False when the camera is not authorised or its input or output cannot be made.
    bool InitCapture(AVCaptureDevice* device, int width, int height, float fps);
    void Start();
    void Pause();
    void Stop();
    // The preset whose width lies nearest the requested one among those the session can use (the
    // first of two at equal distance); the height is not used.
    std::string PickPresetFromWidth(int width, int height) const;
    // The device's active-format range nearest the rate (a strictly nearer range replaces the best);
    // null without an active format.
    const AVFrameRateRange* PickFrameRateRange(float fps) const;
    void CaptureOutputDidOutputSampleBuffer(CMSampleBuffer* buffer);

    AVCaptureDevice* captureDevice = nullptr; // not owned: the platform's device list holds it
    std::unique_ptr<AVCaptureSession> captureSession;
    std::unique_ptr<AVCaptureDeviceInput> captureInput;
    std::unique_ptr<AVCaptureVideoDataOutput> captureOutput;
    CMVideoSampling cmVideoSampling;
    void* userData = nullptr; // the webcam's frame record; not owned
    unsigned long width = 0;
    unsigned long height = 0;
};

// Where each frame's texture goes: the webcam texture's frame arrival (texture, frame record). Null
// drops the frames; reset with the engine.
typedef void (*WebCamFrameArrivedFunction)(uintptr_t texture, void* frameRecord);
void SetWebCamFrameArrivedFunction(WebCamFrameArrivedFunction function);

// The webcam texture's calls.
typedef void (*CameraCaptureAddDevice)(void* list, const char* name, bool isFrontFacing);
void NorvoCameraCaptureListDevices(void* list, CameraCaptureAddDevice add);
// Owned by the caller until NorvoCameraCaptureStop; null on failure.
CameraCaptureController* NorvoCameraCaptureCreate(int deviceIndex, int width, int height, int fps, void* frameRecord);
void NorvoCameraCaptureStart(CameraCaptureController* controller);
void NorvoCameraCapturePause(CameraCaptureController* controller);
void NorvoCameraCaptureStop(CameraCaptureController* controller);
void NorvoCameraCaptureSize(CameraCaptureController* controller, int* width, int* height);
// The last frame into `destination` (width * 4 bytes a row, packed), bottom row first. The size must
// be the last frame's; any other is reported and nothing is copied.
void NorvoCameraCaptureReadToMemory(CameraCaptureController* controller, void* destination, int width, int height);
int NorvoCameraCaptureVideoRotationDeg(CameraCaptureController* controller);
bool NorvoCameraCaptureIsFlipped(CameraCaptureController* controller);
// The rotation for an interface orientation (1 to 4) and camera; -1 (reported) for any other.
int CameraVideoRotationDegrees(int orientation, bool frontCamera);
