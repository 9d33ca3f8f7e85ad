/*
 * Tests the clip reader, media times, the countdown for capture permissions and the capture
 * session. The clip tests write generated clips to temporary files and read them back, or damage
 * them first and look for the reason given. The last two tests bring in a second thread: one races
 * two answers against each other, the other films on a camera thread and drains the main queue on
 * the test's own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Platform/AVFoundation/AVAssetReader.h"
#include "Platform/AVFoundation/AVCapture.h"
#include "Platform/AVFoundation/CaptureAnswerCountdown.h"
#include "Platform/AVFoundation/MainQueue.h"
#include "Platform/AVFoundation/MediaBuffers.h"
#include "Platform/AVFoundation/VideoClip.h"
#include "Tests/Support/ProcessTempPath.h"

namespace
{
std::string TempClipPath(const char* name)
{
    return ProcessTempPath(name);
}

// Pixels are stored as blue, green, red, alpha and come back with red in the top byte: the bytes
// 00 00 ff ff give 0xff0000ff, opaque red. Rows are stepped by BytesPerRow, since a row may be
// padded beyond four bytes a pixel.
uint32_t PixelOf(CVPixelBuffer* image, int x, int y)
{
    image->LockBaseAddress();
    const uint8_t* p = image->BaseAddress() + size_t(y) * image->BytesPerRow() + size_t(x) * 4;
    const uint32_t rgba = uint32_t(p[2]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 8 | p[3];
    image->UnlockBaseAddress();
    return rgba;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // A fatal assertion returns from this helper but not from the test that called it, which goes
    // on without the file.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
} // namespace

TEST(VideoClip, ReaderDeliversTheTestClipsFramesInOrderWithTheirTimes)
{
    const std::string path = TempClipPath("reader.nvclip");
    ASSERT_TRUE(WriteVideoClip(path, MakeTestClip(8, 4, 3, 30)));
    AVAssetReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(path, error)) << error;
    // Three frames at 30 a second last 3/30, or 1/10 of a second.
    EXPECT_EQ(CMTimeCompare(reader.Duration(), CMTimeMake(1, 10)), 0);
    ASSERT_TRUE(reader.StartReading());
    for (int f = 0; f < 3; ++f)
    {
        CMSampleBuffer* frame = reader.CopyNextSampleBuffer();
        ASSERT_NE(frame, nullptr) << "frame " << f;
        EXPECT_EQ(CMTimeCompare(frame->PresentationTime(), CMTimeMake(f, 30)), 0);
        CVPixelBuffer* image = frame->ImageBuffer();
        EXPECT_EQ(image->Width(), 8);
        EXPECT_EQ(PixelOf(image, 0, 0), TestClipColor(f, 0, 0, 8, 4)) << "frame " << f;
        // The opposite corner, x 7 and y 3 of an 8 by 4 image, so a wrong row step or flipped rows
        // would show.
        EXPECT_EQ(PixelOf(image, 7, 3), TestClipColor(f, 7, 3, 8, 4)) << "frame " << f;
        // The copied buffer belongs to the caller. It is released after the pixel reads, because
        // the image is part of it.
        frame->Release();
    }
    EXPECT_EQ(reader.CopyNextSampleBuffer(), nullptr);
    // Null alone could also mean a failed read; the status tells the end of the clip from an
    // error.
    EXPECT_EQ(reader.Status(), kAVAssetReaderStatusCompleted);
    // The quadrants turn: frame 1's top left is frame 0's bottom left (white).
    EXPECT_EQ(TestClipColor(0, 0, 0, 8, 4), 0xff0000ffu);
    EXPECT_EQ(TestClipColor(1, 0, 0, 8, 4), 0xffffffffu);
}

TEST(VideoClip, BadFilesAreRefusedWithAReason)
{
    const std::string good = TempClipPath("good.nvclip");
    ASSERT_TRUE(WriteVideoClip(good, MakeTestClip(2, 2, 2, 10)));
    FILE* file = std::fopen(good.c_str(), "rb");
    // A 24 byte header and two frames of 2 * 2 pixels at 4 bytes, 16 bytes each: 56 bytes in all.
    std::vector<uint8_t> bytes(24 + 2 * 16);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);

    // Each case spoils one thing in the good clip. Byte 15 is the high byte of the little-endian
    // height, so 0x7f there turns 2 into 0x7f000002. A count of 200 claims far more than the two
    // frames present, and a cut to 40 bytes leaves 24 + 16, the header and one frame of two.
    struct Case
    {
        const char* name;
        size_t offset; // byte changed, or the size cut to when `truncate`
        uint8_t value;
        bool truncate;
        const char* reason;
    } cases[] = {
        {"magic", 0, 'X', false, "not a video clip"},
        {"zero width", 8, 0, false, "bad clip size"},
        {"huge height", 15, 0x7f, false, "bad clip size"},
        {"zero rate", 20, 0, false, "frame rate"},
        {"count beyond the bytes", 16, 200, false, "truncated"},
        {"cut frame", 40, 0, true, "truncated"},
        {"cut header", 10, 0, true, "not a video clip"},
    };
    for (const Case& c : cases)
    {
        // A fresh copy each time, so the damage of one case does not carry over into the next.
        std::vector<uint8_t> bad = bytes;
        if (c.truncate)
            bad.resize(c.offset);
        else
            bad[c.offset] = c.value;
        const std::string path = TempClipPath("bad.nvclip");
        WriteBytes(path, bad);
        VideoClip clip;
        std::string error;
        EXPECT_FALSE(ReadVideoClip(path, clip, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    VideoClip clip;
    std::string error;
    EXPECT_FALSE(ReadVideoClip(TempClipPath("absent.nvclip"), clip, error));
}

// A FIFO in a clip's place has no writer: opening it to read would wait for one for ever.
TEST(VideoClip, AnythingButAPlainFileIsRefusedWithoutWaiting)
{
    const std::string fifo = TempClipPath("fifo.nvclip");
    const std::string device = TempClipPath("zero.nvclip");
    // Leftovers of an earlier run would make mkfifo and symlink fail, as neither replaces an
    // existing name.
    std::remove(fifo.c_str());
    std::remove(device.c_str());
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // Reached through a link, the device has no end: reading it whole would not finish.
    ASSERT_EQ(0, symlink("/dev/zero", device.c_str()));
    for (const std::string& path : {fifo, device})
    {
        // The read runs on its own thread so that a blocked open shows as a timeout here instead
        // of hanging the test. The path is captured by value, so the thread has its own copy.
        std::future<std::string> read = std::async(std::launch::async,
                                                   [path]()
                                                   {
                                                       VideoClip clip;
                                                       std::string error;
                                                       return ReadVideoClip(path, clip, error) ? "read" : error;
                                                   });
        const bool ended = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!ended) // a writer that closes at once lets the waiting open end
            close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
        // This waits for the thread to finish, which is why a blocked open has to be let go first.
        // The failure is then reported by the check on ended.
        const std::string error = read.get();
        EXPECT_TRUE(ended) << path << ": the read waited for a writer";
        EXPECT_NE(error.find("is not a plain file"), std::string::npos) << path << ": " << error;
    }
    std::remove(fifo.c_str());
    std::remove(device.c_str());
}

TEST(MediaTime, ComparesBySecondsAndRoundsToTheTimescale)
{
    EXPECT_EQ(CMTimeCompare(CMTimeMake(1, 3), CMTimeMake(2, 6)), 0);
    // Both values are 1, so comparing them without their timescales would call the times equal.
    EXPECT_LT(CMTimeCompare(CMTimeMake(1, 30), CMTimeMake(1, 29)), 0);
    EXPECT_LT(CMTimeCompare(CMTime(), CMTimeZero()), 0) << "an invalid time sorts first";
    // 2.4 seconds are 2.4 units at one unit a second, and the nearest whole unit is 2.
    EXPECT_EQ(CMTimeMakeWithSeconds(2.4, 1).value, 2);
    EXPECT_DOUBLE_EQ(CMTimeGetSeconds(CMTimeMake(3, 4)), 0.75);
}

// Two platform queues answer the two kinds of one request at the same moment: exactly one answer
// completes it, however they interleave. Run under ThreadSanitizer as well.
TEST(CaptureAnswerCountdown, ExactlyOneOfTwoConcurrentAnswersCompletes)
{
    // A race goes wrong only now and then, so the meeting is repeated with a fresh countdown each
    // round.
    for (int round = 0; round < 100; ++round)
    {
        CaptureAnswerCountdown countdown(2);
        std::atomic<int> completions{0};
        std::atomic<bool> go{false};
        auto answer = [&]()
        {
            // Both threads spin until go is set. Without this the first could be done before the
            // second had even started.
            while (!go.load())
            {
            }
            if (countdown.Answer())
                completions.fetch_add(1);
        };
        std::thread camera(answer), microphone(answer);
        go = true;
        camera.join();
        microphone.join();
        // Checked after both joins: a fatal failure returns at once, and destroying a thread that
        // is still joinable would end the program.
        ASSERT_EQ(completions.load(), 1) << "round " << round;
        EXPECT_EQ(countdown.Missing(), 0);
        EXPECT_FALSE(countdown.Answer()) << "a stray answer never completes again";
        EXPECT_EQ(countdown.Missing(), 0);
    }
}

// Frames filmed on the camera's own thread arrive on the main thread, in order, and only while the
// session runs.
TEST(CaptureSession, FramesFromTheCamerasThreadArriveOnTheMainQueue)
{
    AVCaptureDevice device;
    // The scene has two frames but three are filmed below, so their times have to run on as 0, 1,
    // 2 while the pictures repeat.
    device.scene = MakeTestClip(4, 4, 2, 30);
    std::unique_ptr<AVCaptureDeviceInput> input = AVCaptureDeviceInput::Create(&device);
    ASSERT_TRUE(input);
    AVCaptureVideoDataOutput output;
    std::vector<int64_t> times;
    const std::thread::id mainThread = std::this_thread::get_id();
    output.SetSampleBufferDelegate(
        [&](CMSampleBuffer* frame)
        {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            times.push_back(frame->PresentationTime().value);
        });
    AVCaptureSession session;
    session.AddInput(input.get());
    session.AddOutput(&output);
    // Filmed before the start, this frame must not be queued, nor use up time 0, which the first
    // delivered frame carries.
    session.CaptureFrame();
    EXPECT_EQ(DrainMainQueue(), 0) << "no frames before the session runs";
    session.StartRunning();
    std::thread camera(
        [&]()
        {
            for (int i = 0; i < 3; ++i)
                session.CaptureFrame();
        });
    // Joined before the drain, so all three frames are already queued and the count does not
    // depend on timing. The drain runs the delegate on this thread, the one it compares with.
    camera.join();
    EXPECT_EQ(DrainMainQueue(), 3);
    EXPECT_EQ(times, (std::vector<int64_t>{0, 1, 2}));
    // Queued while the session runs but drained after the stop, so the delegate must not see it
    // and times stays at three entries.
    session.CaptureFrame();
    session.StopRunning();
    DrainMainQueue();
    EXPECT_EQ(times.size(), 3u) << "a frame still queued when the session stopped is dropped";
    EXPECT_FALSE(AVCaptureDeviceInput::Create(nullptr));
}
