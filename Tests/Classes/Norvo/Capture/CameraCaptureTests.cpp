/*
 * Checks camera capture from the choice of preset and frame rate to the pixels read back, and then
 * the user's permission to capture. Devices are plain objects whose fields a test sets before
 * InitCapture, because the controller configures itself from them in that call. Frames and
 * permission answers don't arrive by themselves: a test captures a frame and drains the main
 * queue, or has the policy double answer and then plays the next frame's event step. Device list,
 * arrival function, policy and pending events are shared state and are put back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Norvo/Capture/CameraCapture.h"
#include "Classes/Norvo/Capture/CaptureAuthorization.h"
#include "Platform/AVFoundation/AVCapture.h"
#include "Platform/AVFoundation/MainQueue.h"
#include "Platform/AVFoundation/MediaBuffers.h"
#include "Platform/DeviceKit/CapturePolicy.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/Player/Async/AsyncOperation.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A camera whose session can use the given presets.
std::unique_ptr<CameraCaptureController> ControllerFor(AVCaptureDevice& device, std::set<std::string> presets)
{
    // The presets must be in place before InitCapture. The device is the caller's and has to
    // outlive the returned controller, which works on it; for that reason tests declare the device
    // first.
    device.supportedPresets = std::move(presets);
    std::unique_ptr<CameraCaptureController> controller(new CameraCaptureController());
    EXPECT_TRUE(controller->InitCapture(&device, 640, 480, 30.0f));
    return controller;
}

// Drops the common prefix so that the tables can use short names; it expects a name that starts
// with that prefix.
std::string Short(const std::string& preset)
{
    return preset.substr(std::string("AVCaptureSessionPreset").size());
}
} // namespace

TEST(CameraCapture, PresetIsTheNearestWidthTheSessionCanUse)
{
    const std::set<std::string> all = {kAVCaptureSessionPreset352x288, kAVCaptureSessionPreset640x480,
                                       kAVCaptureSessionPreset1280x720, kAVCaptureSessionPreset1920x1080};
    struct Case
    {
        int width;
        std::set<std::string> presets;
        const char* chosen;
    } cases[] = {
        {700, all, "640x480"},
        {1000, all, "1280x720"}, // 360 from 640, 280 from 1280
        {960, all, "640x480"},   // 320 from both: the first wins
        {100, all, "352x288"},
        {5000, all, "1920x1080"},
        {700, {kAVCaptureSessionPreset352x288, kAVCaptureSessionPreset1280x720}, "352x288"}, // 640 is skipped
        {1000, {kAVCaptureSessionPreset352x288, kAVCaptureSessionPreset1280x720}, "1280x720"},
        {2000, {kAVCaptureSessionPreset352x288}, "352x288"},
    };
    for (const Case& c : cases)
    {
        AVCaptureDevice device;
        std::unique_ptr<CameraCaptureController> controller = ControllerFor(device, c.presets);
        // The height passed is 1, which fits no preset, so a choice that looked at the height
        // would show up as a failure. A width of 700 is 60 from 640 and 580 from 1280, hence
        // 640x480; without that preset 348 from 352 beats 580.
        EXPECT_EQ(Short(controller->PickPresetFromWidth(c.width, 1)), c.chosen) << "width " << c.width;
    }
    // With no usable preset the function still answers: it falls back to the high preset and
    // writes a message to the standard error stream.
    AVCaptureDevice none;
    std::unique_ptr<CameraCaptureController> controller = ControllerFor(none, {});
    LogCapture log;
    // Redirects the error stream until GetCapturedStderr ends it. The two calls have to be paired,
    // as a second capture can't start while one is open.
    testing::internal::CaptureStderr();
    EXPECT_EQ(controller->PickPresetFromWidth(640, 480), kAVCaptureSessionPresetHigh);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot pick capture preset"), std::string::npos);
}

TEST(CameraCapture, FrameRateRangeIsTheNearestAndTheFirstOnATie)
{
    struct Case
    {
        // The measure is the distance to the range: zero inside it, otherwise the gap to the
        // nearer end. 120 is 90 from the first range and 60 from the second but lies inside the
        // third, so index 2 wins.
        float rate;
        std::vector<std::pair<int, int>> ranges;
        int chosen;
    } cases[] = {
        {60, {{2, 30}, {1, 60}}, 1},
        {24, {{2, 30}, {1, 60}}, 0}, // both contain it: the first
        {1, {{2, 30}, {15, 60}}, 0}, // below both: 1 from the first minimum
        {120, {{2, 30}, {1, 60}, {1, 240}}, 2},
        {45, {{1, 30}, {50, 60}}, 1}, // 15 from 30, 5 from 50
    };
    for (const Case& c : cases)
    {
        AVCaptureDevice device;
        // Removes the ranges that a new device starts with, so that the indexes match the table.
        device.activeFormatFrameRateRanges.clear();
        for (const auto& range : c.ranges)
            device.activeFormatFrameRateRanges.push_back(MakeFrameRateRange(range.first, range.second));
        // Passes the device's own presets back in, as this test is about frame rates only.
        std::unique_ptr<CameraCaptureController> controller = ControllerFor(device, device.supportedPresets);
        const AVFrameRateRange* picked = controller->PickFrameRateRange(c.rate);
        ASSERT_NE(picked, nullptr) << "rate " << c.rate;
        // The result points into the device's own vector, so subtracting the start gives the
        // index. Changing that vector would leave the pointer dangling.
        EXPECT_EQ(picked - device.activeFormatFrameRateRanges.data(), c.chosen) << "rate " << c.rate;
    }
}

TEST(CameraCapture, FrameDurationsComeFromTheRangeOrTheOutput)
{
    AVCaptureDevice withFormat;
    withFormat.activeFormatFrameRateRanges = {MakeFrameRateRange(2, 30), MakeFrameRateRange(1, 60)};
    CameraCaptureController controller;
    // 60 is 30 away from the range 2 to 30 and inside 1 to 60, so the second range supplies both
    // durations.
    ASSERT_TRUE(controller.InitCapture(&withFormat, 640, 480, 60.0f));
    // The shortest frame follows from the highest rate and the longest from the lowest: 60 per
    // second gives 1/60 of a second, 1 per second gives a whole one.
    EXPECT_EQ(CMTimeCompare(withFormat.activeVideoMinFrameDuration, CMTimeMake(1, 60)), 0);
    EXPECT_EQ(CMTimeCompare(withFormat.activeVideoMaxFrameDuration, CMTimeMake(1, 1)), 0);
    // The durations are written under the device's configuration lock, which must be released
    // again afterwards.
    EXPECT_FALSE(withFormat.IsLockedForConfiguration());
    EXPECT_TRUE(controller.captureOutput->alwaysDiscardsLateVideoFrames);
    EXPECT_EQ(controller.captureOutput->pixelFormat, kCVPixelFormatType_32BGRA);
    EXPECT_EQ(Short(controller.captureSession->SessionPreset()), "640x480");

    AVCaptureDevice older;
    // A device that doesn't answer for its active format offers no ranges, so the requested rate
    // is set on the output instead, as a shortest duration of 1/24.
    older.answersActiveFormat = false;
    CameraCaptureController olderController;
    ASSERT_TRUE(olderController.InitCapture(&older, 640, 480, 24.0f));
    EXPECT_EQ(CMTimeCompare(olderController.captureOutput->minFrameDuration, CMTimeMake(1, 24)), 0);

    AVCaptureDevice locked;
    locked.refusesConfigurationLock = true;
    locked.activeFormatFrameRateRanges = {MakeFrameRateRange(1, 60)};
    CameraCaptureController lockedController;
    // A refused lock costs the frame rate but not the capture: InitCapture still succeeds and the
    // device keeps its own durations.
    ASSERT_TRUE(lockedController.InitCapture(&locked, 640, 480, 30.0f));
    EXPECT_FALSE(locked.activeVideoMinFrameDuration.flags & kCMTimeFlagsValid) << "left as the device has it";

    AVCaptureDevice broken;
    // An input the device refuses is fatal, by contrast, because the session would have no source.
    broken.refusesInput = true;
    CameraCaptureController brokenController;
    EXPECT_FALSE(brokenController.InitCapture(&broken, 640, 480, 30.0f));
}

TEST(CameraCapture, FramesReachTheWebcamAndReadBackBottomRowFirst)
{
    std::vector<std::unique_ptr<AVCaptureDevice>> devices;
    devices.emplace_back(new AVCaptureDevice());
    devices.back()->localizedName = "Front Camera";
    devices.back()->position = kAVCaptureDevicePositionFront;
    devices.back()->scene = MakeTestClip(4, 2, 1, 30);
    // The list takes ownership here, and the local vector must not be used for the devices
    // afterwards.
    SetCaptureDevices(std::move(devices));
    std::vector<std::string> names;
    NorvoCameraCaptureListDevices(
        &names, [](void* list, const char* name, bool front)
        { static_cast<std::vector<std::string>*>(list)->push_back(std::string(name) + (front ? " (front)" : "")); });
    EXPECT_EQ(names, std::vector<std::string>{"Front Camera (front)"});
    // Indexes start at 0, so 1 is already past the single device. The answer is null.
    EXPECT_EQ(NorvoCameraCaptureCreate(1, 640, 480, 30, nullptr), nullptr) << "no such device";

    // Static so that the lambda, which captures nothing, can store into it. The record is handed
    // through unchanged and serves here just as a recognisable address.
    static void* s_Arrived = nullptr;
    SetWebCamFrameArrivedFunction([](uintptr_t, void* record) { s_Arrived = record; });
    int record = 0;
    CameraCaptureController* controller = NorvoCameraCaptureCreate(0, 640, 480, 30, &record);
    ASSERT_NE(controller, nullptr);
    NorvoCameraCaptureStart(controller);
    controller->captureSession->CaptureFrame();
    // The arrival is reported through the main queue, so without draining it the function would
    // not have been called when the next line looks.
    DrainMainQueue();
    EXPECT_EQ(s_Arrived, &record);
    int w = 0, h = 0;
    NorvoCameraCaptureSize(controller, &w, &h);
    // Stops the test on a different size, because the buffer below is laid out for exactly 4 x 2
    // pixels.
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 2);
    // Four bytes per pixel in the order blue, green, red, alpha: 32 bytes, with the second row at
    // offset 16.
    std::vector<uint8_t> memory(4 * 2 * 4);
    NorvoCameraCaptureReadToMemory(controller, memory.data(), 4, 2);
    // The clip's bottom left is white, its top left red: the copy starts with the bottom row.
    EXPECT_EQ(memory[0], 0xff);
    EXPECT_EQ(memory[1], 0xff);
    EXPECT_EQ(memory[4 * 4 + 0], 0x00) << "the second row is the frame's top row (red: B 0)";
    EXPECT_EQ(memory[4 * 4 + 2], 0xff);

    std::vector<uint8_t> untouched(memory.size(), 7);
    testing::internal::CaptureStderr();
    // The width of 8 differs from the frame's 4. The read reports this and copies nothing, which
    // also keeps it from running past the 32 byte buffer.
    NorvoCameraCaptureReadToMemory(controller, untouched.data(), 8, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("w == controller->_width"), std::string::npos);
    EXPECT_EQ(untouched, std::vector<uint8_t>(memory.size(), 7)) << "another size copies nothing";
    NorvoCameraCaptureStop(controller);
    // The function and the device list are shared by the process, so both are emptied before the
    // next test.
    SetWebCamFrameArrivedFunction(nullptr);
    SetCaptureDevices({});
}

TEST(CameraCapture, RotationFollowsOrientationAndCamera)
{
    // Rows are the orientations 1 to 4, columns the back and the front camera. The cameras agree
    // in the first two and are half a turn apart in the last two.
    const int expected[4][2] = {{90, 90}, {270, 270}, {0, 180}, {180, 0}};
    for (int orientation = 1; orientation <= 4; ++orientation)
    {
        EXPECT_EQ(CameraVideoRotationDegrees(orientation, false), expected[orientation - 1][0]) << orientation;
        EXPECT_EQ(CameraVideoRotationDegrees(orientation, true), expected[orientation - 1][1]) << orientation;
    }
    testing::internal::CaptureStderr();
    // 0 is below the valid range. The answer of -1 can't be mistaken for an angle, so callers can
    // test for it.
    EXPECT_EQ(CameraVideoRotationDegrees(0, false), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bad orientation"), std::string::npos);
}

namespace
{
// Statuses a test sets; requests are answered later, each kind from a thread of its own, when
// AnswerAll is called.
class ThreadedCapturePolicy : public CapturePolicy
{
  public:
    // Indexed by the media kind. Answering a request does not change it, so a test that wants a
    // new status has to set it itself.
    CaptureAuthorizationStatus status[3] = {kCaptureNotDetermined, kCaptureNotDetermined, kCaptureNotDetermined};
    CaptureAuthorizationStatus AuthorizationStatus(CaptureMedia media) override { return status[media]; }
    // Just notes the request and returns, which leaves the operation pending until the test calls
    // AnswerAll.
    void RequestAccess(CaptureMedia media, void (*answered)(bool)) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back({media, answered});
    }
    size_t RequestCount()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests.size();
    }
    void AnswerAll()
    {
        // The requests are swapped out under the lock and answered without it. The mutex is not
        // recursive, so an answer that led to a new RequestAccess on its thread would block
        // forever if the lock were still held.
        std::vector<std::pair<CaptureMedia, void (*)(bool)>> requests;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            requests.swap(m_Requests);
        }
        std::vector<std::thread> queues;
        for (const auto& request : requests)
            queues.emplace_back([request]() { request.second(true); });
        // Joining means that every answer has been given when AnswerAll returns, so the test can
        // check the outcome without waiting.
        for (std::thread& queue : queues)
            queue.join();
    }

  private:
    std::mutex m_Mutex;
    std::vector<std::pair<CaptureMedia, void (*)(bool)>> m_Requests;
};

class CaptureAuthorizationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetCapturePolicy(&m_Policy);
        ClearPendingPlatformEvents();
    }
    void TearDown() override
    {
        // The authorization state is reset while the policy is still installed, and the policy is
        // taken out last; it is a member of this fixture and disappears with it.
        ResetCaptureAuthorization();
        ClearPendingPlatformEvents();
        SetCapturePolicy(nullptr);
    }
    // The deferred event step of the next frame.
    void NextFrame()
    {
        // Without a pending event this does nothing, so a test can let a frame pass before the
        // answers are in and see that the operation is unaffected.
        if (IsPlatformEventPending(kAuthorizationFinishedEvent))
        {
            ClearPendingPlatformEvents();
            CompleteUserAuthorization();
        }
    }
    ThreadedCapturePolicy m_Policy;
};
} // namespace

TEST_F(CaptureAuthorizationTest, ModeAnswersFromBothKinds)
{
    struct Case
    {
        CaptureAuthorizationStatus camera, microphone;
        // Bit 0 of the mode asks for the camera and bit 1 for the microphone. The answers are 0
        // for undecided, 1 for authorized and 2 for denied or restricted.
        int mode, answer;
    } cases[] = {
        {kCaptureAuthorized, kCaptureNotDetermined, 0, 1}, {kCaptureAuthorized, kCaptureNotDetermined, 1, 1},
        {kCaptureNotDetermined, kCaptureAuthorized, 3, 0}, {kCaptureDenied, kCaptureNotDetermined, 3, 2},
        {kCaptureNotDetermined, kCaptureRestricted, 3, 2}, {kCaptureAuthorized, kCaptureAuthorized, 3, 1},
    };
    for (const Case& c : cases)
    {
        m_Policy.status[kCaptureMediaVideo] = c.camera;
        m_Policy.status[kCaptureMediaAudio] = c.microphone;
        // One refusal settles a mode at 2 even while the other kind is undecided, and one
        // undecided kind holds it at 0 even if the other is authorized. Mode 0 asks for nothing
        // and is therefore authorized.
        EXPECT_EQ(GetCaptureAuthorizationForMode(c.mode), c.answer) << "mode " << c.mode;
    }
}

TEST_F(CaptureAuthorizationTest, DecidedModesFinishAtOnceAndUndecidedOnesWaitForEveryAnswer)
{
    AsyncOperation* decided = CreateUserAuthorizationOperation(0);
    ASSERT_NE(decided, nullptr);
    // Mode 0 has nothing to ask, so the operation is returned already done and the process keeps
    // nothing pending.
    EXPECT_TRUE(decided->IsDone());
    EXPECT_FALSE(IsUserAuthorizationPending());
    decided->Release();

    m_Policy.status[kCaptureMediaAudio] = kCaptureAuthorized;
    AsyncOperation* pending = CreateUserAuthorizationOperation(3);
    ASSERT_NE(pending, nullptr);
    // The microphone is already authorized and is asked for all the same: a request covers each
    // kind in the mode once any of them is undecided.
    EXPECT_EQ(m_Policy.RequestCount(), 2u) << "both kinds asked";
    EXPECT_EQ(pending->GetRefCount(), 2) << "the caller's and the process's";
    {
        LogCapture log;
        // One request may be pending at a time. The second gets null and a log message, and the
        // first goes on undisturbed.
        EXPECT_EQ(CreateUserAuthorizationOperation(1), nullptr);
        EXPECT_TRUE(log.Contains("A RequestUserAuthorization is already pending."));
    }
    // Both platform queues answer at once.
    m_Policy.AnswerAll();
    EXPECT_TRUE(IsPlatformEventPending(kAuthorizationFinishedEvent));
    EXPECT_FALSE(pending->IsDone()) << "done only at the next frame's event step";
    NextFrame();
    EXPECT_TRUE(pending->IsDone());
    // Completion gives up the process's reference and leaves the caller's, which the Release below
    // returns.
    EXPECT_EQ(pending->GetRefCount(), 1);
    EXPECT_FALSE(IsUserAuthorizationPending());
    pending->Release();
}

// A request made after an earlier one completed is not done before its own answers are in.
TEST_F(CaptureAuthorizationTest, EachRequestHasItsOwnAnsweredFlag)
{
    AsyncOperation* first = CreateUserAuthorizationOperation(1);
    m_Policy.AnswerAll();
    NextFrame();
    ASSERT_TRUE(first->IsDone());

    // The statuses are still undecided, as the double doesn't update them, so this becomes a real
    // new request and not an operation done at once.
    AsyncOperation* second = CreateUserAuthorizationOperation(2);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDone());
    // The first request's event was consumed by its own frame. A leftover event or answered flag
    // would wrongly finish the second operation here.
    NextFrame();
    EXPECT_FALSE(second->IsDone()) << "no answer yet";
    m_Policy.AnswerAll();
    NextFrame();
    EXPECT_TRUE(second->IsDone());
    first->Release();
    second->Release();
}
