#pragma once
// The camera: capture devices with their active format and frame-rate ranges, sessions that join an
// input and a frame output under a preset, and a fake camera that films a video clip. This machine
// has no camera; tests (and a player that wants one) install devices with SetCaptureDevices. A
// running session's frames are taken on the caller's thread (the camera's own) by CaptureFrame and
// delivered to the output's delegate on the main queue (MainQueue.h). Configuration is main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/AVFoundation/CMTime.h"
#include "Platform/AVFoundation/VideoClip.h"

class CMSampleBuffer;

// The preset names, as the platform spells them.
extern const char* const kAVCaptureSessionPreset352x288;
extern const char* const kAVCaptureSessionPreset640x480;
extern const char* const kAVCaptureSessionPreset1280x720;
extern const char* const kAVCaptureSessionPreset1920x1080;
extern const char* const kAVCaptureSessionPresetHigh;

enum AVCaptureDevicePosition
{
    kAVCaptureDevicePositionUnspecified = 0,
    kAVCaptureDevicePositionBack = 1,
    kAVCaptureDevicePositionFront = 2,
};

struct AVFrameRateRange
{
    double minFrameRate = 0.0;
    double maxFrameRate = 0.0;
    CMTime minFrameDuration; // 1 / maxFrameRate
    CMTime maxFrameDuration; // 1 / minFrameRate
};
// A range from rate `low` to `high` frames per second.
AVFrameRateRange MakeFrameRateRange(int low, int high);

// Plain settings of a fake camera; the fields a platform device may not answer say so.
class AVCaptureDevice
{
  public:
    std::string localizedName = "Camera";
    AVCaptureDevicePosition position = kAVCaptureDevicePositionBack;
    // Older systems' devices have no active format.
    bool answersActiveFormat = true;
    std::vector<AVFrameRateRange> activeFormatFrameRateRanges = {MakeFrameRateRange(1, 30)};
    bool answersActiveVideoMinFrameDuration = true;
    bool answersActiveVideoMaxFrameDuration = true;
    CMTime activeVideoMinFrameDuration;
    CMTime activeVideoMaxFrameDuration;
    bool refusesConfigurationLock = false;
    bool refusesInput = false;
    // The presets a session with this camera can use.
    std::set<std::string> supportedPresets = {kAVCaptureSessionPreset352x288, kAVCaptureSessionPreset640x480,
                                              kAVCaptureSessionPreset1280x720, kAVCaptureSessionPresetHigh};
    // What the camera films: its frames in turn, from the first again after the last.
    VideoClip scene;

    bool LockForConfiguration();
    void UnlockForConfiguration() { m_Locked = false; }
    bool IsLockedForConfiguration() const { return m_Locked; }

  private:
    bool m_Locked = false;
};

// The video devices in the platform's order (not owned; they live until replaced).
const std::vector<AVCaptureDevice*>& AVCaptureVideoDevices();
void SetCaptureDevices(std::vector<std::unique_ptr<AVCaptureDevice>> devices);

class AVCaptureDeviceInput
{
  public:
    // Null when the device cannot be opened.
    static std::unique_ptr<AVCaptureDeviceInput> Create(AVCaptureDevice* device);
    AVCaptureDevice* Device() const { return m_Device; }

  private:
    explicit AVCaptureDeviceInput(AVCaptureDevice* device) : m_Device(device) {}
    AVCaptureDevice* m_Device;
};

class AVCaptureVideoDataOutput
{
  public:
    typedef std::function<void(CMSampleBuffer* frame)> FrameDelegate;

    bool alwaysDiscardsLateVideoFrames = false;
    // Invalid unless set: the output then delivers at the device's rate.
    CMTime minFrameDuration;
    uint32_t pixelFormat = 0;
    // Called on the main queue with each frame (the delegate retains it if it keeps it).
    void SetSampleBufferDelegate(FrameDelegate frameDelegate) { m_Delegate = std::move(frameDelegate); }
    const FrameDelegate& Delegate() const { return m_Delegate; }

  private:
    FrameDelegate m_Delegate;
};

// 'BGRA'.
const uint32_t kCVPixelFormatType_32BGRA = 0x42475241u;

class AVCaptureSession
{
  public:
    AVCaptureSession();
    ~AVCaptureSession();
    bool CanSetSessionPreset(const std::string& preset) const;
    void SetSessionPreset(const std::string& preset) { m_Preset = preset; }
    const std::string& SessionPreset() const { return m_Preset; }
    void AddInput(AVCaptureDeviceInput* input) { m_Input = input; }
    void AddOutput(AVCaptureVideoDataOutput* output) { m_Output = output; }
    void RemoveInput(AVCaptureDeviceInput* input);
    void RemoveOutput(AVCaptureVideoDataOutput* output);
    void StartRunning();
    void StopRunning();
    bool IsRunning() const;

    // The camera's thread: films the next frame and posts it to the output's delegate on the main
    // queue. Nothing unless the session runs with an input and an output. A frame still queued when
    // the session stops is dropped.
    void CaptureFrame();

  private:
    struct Shared;
    AVCaptureDeviceInput* m_Input = nullptr;      // not owned
    AVCaptureVideoDataOutput* m_Output = nullptr; // not owned
    std::string m_Preset = kAVCaptureSessionPresetHigh;
    size_t m_NextFrame = 0;
    std::shared_ptr<Shared> m_Shared;
};
