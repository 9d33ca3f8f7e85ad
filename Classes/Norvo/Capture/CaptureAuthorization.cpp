/*
 * Combines the permission states of the requested kinds and tracks at most one pending request in
 * s_PendingAuthorization. CreateUserAuthorizationOperation publishes the operation and asks the
 * platform; each answer counts it down, and the last one raises an event whose handler,
 * CompleteUserAuthorization, finishes it. The process holds one reference while the request is
 * pending, and completion or reset gives it up.
 */
#include "Classes/Norvo/Capture/CaptureAuthorization.h"

#include <atomic>

#include "Platform/AVFoundation/CaptureAnswerCountdown.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/PlatformIOS/Device/PlatformServices.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/Player/Async/AsyncOperation.h"

namespace
{
const int32_t kCaptureModeCamera = 1;
const int32_t kCaptureModeMicrophone = 2;

// For kinds already decided: done from the start and never stored as pending.
class AVCaptureAuthDoneOperation : public AsyncOperation
{
  public:
    bool IsDone() override { return true; }
    float GetProgress() override { return 0.0f; }
};

class AVCaptureAuthOperation : public AsyncOperation
{
  public:
    explicit AVCaptureAuthOperation(int answers) : m_Countdown(answers) {}
    bool IsDone() override { return m_Answered.load(); }
    float GetProgress() override { return 0.0f; }
    CaptureAnswerCountdown& Countdown() { return m_Countdown; }
    void MarkAnswered() { m_Answered = true; }

  private:
    CaptureAnswerCountdown m_Countdown;
    std::atomic<bool> m_Answered{false};
};

// Read by the platform's answering threads, written on the main thread.
std::atomic<AVCaptureAuthOperation*> s_PendingAuthorization{nullptr};
} // namespace

int GetCaptureAuthorizationForMode(int32_t mode)
{
    // Starts as allowed, so a kind outside the mode does not affect the result.
    int result = 1;
    if (mode & kCaptureModeCamera)
    {
        const int camera = GetCaptureAuthorization(kCaptureModeCamera);
        result = camera == 2 ? 2 : (camera != 0 ? 1 : 0);
    }
    if (mode & kCaptureModeMicrophone)
    {
        const int microphone = GetCaptureAuthorization(kCaptureModeMicrophone);
        // A refusal outranks a kind not asked yet: camera 0 with microphone 2 gives 2, while
        // camera 1 with microphone 0 gives 0.
        result = (result == 2 || microphone == 2) ? 2 : ((result != 0 && microphone != 0) ? 1 : 0);
    }
    return result;
}

void RequestCaptureAuthorizationForMode(int32_t mode)
{
    if (mode & kCaptureModeCamera)
        RequestCaptureAuthorization(kCaptureModeCamera, &OnCaptureAuthorizationAnswered);
    if (mode & kCaptureModeMicrophone)
        RequestCaptureAuthorization(kCaptureModeMicrophone, &OnCaptureAuthorizationAnswered);
}

AsyncOperation* CreateUserAuthorizationOperation(int32_t mode)
{
    if (s_PendingAuthorization.load())
    {
        NORVO_ERROR("A RequestUserAuthorization is already pending.");
        return nullptr;
    }
    // A refusal counts as decided too, so the caller must read the state itself to learn the
    // outcome.
    if (GetCaptureAuthorizationForMode(mode) != 0)
        return new AVCaptureAuthDoneOperation();
    // One answer for each kind in the mode, 2 for mode 3. At least 1 here, as a mode with neither
    // bit was decided above.
    const int answers = ((mode & kCaptureModeCamera) ? 1 : 0) + ((mode & kCaptureModeMicrophone) ? 1 : 0);
    AVCaptureAuthOperation* operation = new AVCaptureAuthOperation(answers);
    operation->Retain(); // the process's reference while it is pending
    // Pending before the platform is asked: it may answer at once, from inside the request.
    s_PendingAuthorization = operation;
    RequestCaptureAuthorizationForMode(mode);
    return operation;
}

void OnCaptureAuthorizationAnswered()
{
    AVCaptureAuthOperation* operation = s_PendingAuthorization.load();
    if (operation && operation->Countdown().Answer())
        SetAuthorizationFinishedPending();
}

void CompleteUserAuthorization()
{
    // Emptied before the callback runs, so the callback can start a new request without meeting
    // the pending error.
    AVCaptureAuthOperation* operation = s_PendingAuthorization.exchange(nullptr);
    if (!operation)
        return;
    // Before the callback, so that whatever it resumes finds IsDone true.
    operation->MarkAnswered();
    operation->InvokeObjectCallback();
    operation->Release();
}

bool IsUserAuthorizationPending()
{
    return s_PendingAuthorization.load() != nullptr;
}

void ResetCaptureAuthorization()
{
    if (AVCaptureAuthOperation* operation = s_PendingAuthorization.exchange(nullptr))
        operation->Release();
}
