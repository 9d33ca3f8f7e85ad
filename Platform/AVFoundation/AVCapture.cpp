/*
 * Films a clip as a camera would: CaptureFrame wraps the device's next scene frame in a sample
 * buffer and queues a task that hands it to the output's delegate. The session and its queued
 * tasks share a small state block, through which a task learns that the session has stopped or
 * been freed. Input and output are joined to the session before StartRunning, which copies the
 * output into that block.
 */
#include "Platform/AVFoundation/AVCapture.h"

#include <atomic>

#include "Platform/AVFoundation/MainQueue.h"
#include "Platform/AVFoundation/MediaBuffers.h"

const char* const kAVCaptureSessionPreset352x288 = "AVCaptureSessionPreset352x288";
const char* const kAVCaptureSessionPreset640x480 = "AVCaptureSessionPreset640x480";
const char* const kAVCaptureSessionPreset1280x720 = "AVCaptureSessionPreset1280x720";
const char* const kAVCaptureSessionPreset1920x1080 = "AVCaptureSessionPreset1920x1080";
const char* const kAVCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";

namespace
{
std::vector<std::unique_ptr<AVCaptureDevice>> s_CaptureDevices;
std::vector<AVCaptureDevice*> s_CaptureDeviceList;
} // namespace

// What a frame on its way to the main queue needs of its session: whether it still runs, and the
// output it goes to. Frames hold it, so a session freed meanwhile leaves them nothing to touch.
struct AVCaptureSession::Shared
{
    std::atomic<bool> running{false};
    AVCaptureVideoDataOutput* output = nullptr; // main thread only
};

AVFrameRateRange MakeFrameRateRange(int low, int high)
{
    AVFrameRateRange range;
    range.minFrameRate = low;
    range.maxFrameRate = high;
    // Durations are inverse rates, so the bounds swap: for 1 to 30, the shortest frame lasts 1/30
    // second and the longest 1 second.
    range.minFrameDuration = CMTimeMake(1, high);
    range.maxFrameDuration = CMTimeMake(1, low);
    return range;
}

bool AVCaptureDevice::LockForConfiguration()
{
    if (refusesConfigurationLock)
        return false;
    m_Locked = true;
    return true;
}

const std::vector<AVCaptureDevice*>& AVCaptureVideoDevices()
{
    return s_CaptureDeviceList;
}

// Frees the previous devices, so neither a pointer from the old list nor an input made over an old
// device may be used afterwards.
void SetCaptureDevices(std::vector<std::unique_ptr<AVCaptureDevice>> devices)
{
    s_CaptureDevices = std::move(devices);
    s_CaptureDeviceList.clear();
    for (const std::unique_ptr<AVCaptureDevice>& device : s_CaptureDevices)
        s_CaptureDeviceList.push_back(device.get());
}

std::unique_ptr<AVCaptureDeviceInput> AVCaptureDeviceInput::Create(AVCaptureDevice* device)
{
    if (!device || device->refusesInput)
        return nullptr;
    return std::unique_ptr<AVCaptureDeviceInput>(new AVCaptureDeviceInput(device));
}

AVCaptureSession::AVCaptureSession() : m_Shared(std::make_shared<Shared>()) {}

AVCaptureSession::~AVCaptureSession()
{
    StopRunning();
}

bool AVCaptureSession::CanSetSessionPreset(const std::string& preset) const
{
    return m_Input && m_Input->Device()->supportedPresets.count(preset) != 0;
}

void AVCaptureSession::RemoveInput(AVCaptureDeviceInput* input)
{
    if (m_Input == input)
        m_Input = nullptr;
}

void AVCaptureSession::RemoveOutput(AVCaptureVideoDataOutput* output)
{
    if (m_Output == output)
    {
        m_Output = nullptr;
        // Frames already queued read the output from here; clearing it keeps them from an output
        // its owner may free next.
        m_Shared->output = nullptr;
    }
}

void AVCaptureSession::StartRunning()
{
    // Taken over only at the start: an output added while the session runs gets its first frame
    // after the next StartRunning.
    m_Shared->output = m_Output;
    m_Shared->running = true;
}

void AVCaptureSession::StopRunning()
{
    m_Shared->running = false;
}

bool AVCaptureSession::IsRunning() const
{
    return m_Shared->running;
}

void AVCaptureSession::CaptureFrame()
{
    if (!m_Shared->running || !m_Input || !m_Output)
        return;
    const VideoClip& scene = m_Input->Device()->scene;
    if (scene.frames.empty())
        return;
    // The index keeps growing and only the lookup wraps: with 3 scene frames, index 4 films frame
    // 1 again, while its time stamp goes on at 4.
    const std::vector<uint8_t>& bytes = scene.frames[m_NextFrame % scene.frames.size()];
    CMSampleBuffer* frame =
        CreateSampleBufferWithBytes(int(scene.width), int(scene.height), bytes.data(),
                                    CMTimeMake(int64_t(m_NextFrame), int32_t(scene.framesPerSecond)));
    ++m_NextFrame;
    // The task captures this copy and not the session, which may be gone when the main queue runs
    // it.
    std::shared_ptr<Shared> shared = m_Shared;
    DispatchAsyncMain(
        [shared, frame]()
        {
            if (shared->running && shared->output && shared->output->Delegate())
                shared->output->Delegate()(frame);
            // The task owns the reference from creation, so it lets go whether or not the frame
            // was delivered.
            frame->Release();
        });
}
