/*
 * Runs screenshot requests from the file name to the finished PNG against a device that paints
 * each pixel with its own column, row and read number. A request stays pending until
 * CaptureScreenshotIfPending reads the frame and hands it to a writer thread, so
 * WaitForScreenshotWriter must come before a test looks at the file or at a write error. Reading
 * the PNG back and decoding the colours shows which read and which position each pixel came from.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Screenshot/ScreenshotCapture.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/TexturesText/Image/Image.h"
#include "Tests/Runtime/CameraRendering/CameraTestFixture.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Reads back a frame whose every pixel says where it is: red = column, green = row as stored (row 0
// first, the bottom one as GL reads), blue = which read this is. With `fail` every read fails.
class PatternReadDevice : public RecordingGfxDevice
{
  public:
    // The position arguments are ignored, so a pixel's colour depends on its place in the buffer
    // and the number of reads before it.
    bool CaptureScreenshot(int, int, int width, int height, uint8_t* rgba32) override
    {
        if (fail)
            return false;
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
            {
                uint8_t* p = rgba32 + (static_cast<size_t>(r) * width + c) * 4;
                p[0] = uint8_t(c);
                p[1] = uint8_t(r);
                p[2] = uint8_t(reads);
                p[3] = 255;
            }
        // Counts successful reads; a failed one returns earlier and leaves the number as it was.
        ++reads;
        return true;
    }
    int reads = 0;
    bool fail = false;
};

struct PngPixels
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; // rows top to bottom, as the file shows them
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Uses libpng's simplified API, whose order matters: the version is set before the read begins,
// the header then supplies the size, and the format must be chosen before PNG_IMAGE_SIZE, which
// depends on it. A row stride of 0 means tightly packed rows, as At expects.
bool ReadPng(const std::string& path, PngPixels& out)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

class ScreenshotCaptureTest : public CameraTest
{
  protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_Device = NORVO_NEW(PatternReadDevice, kMemGfxDevice);
        SetGfxDevice(m_Device);
        // A writable array and not a pointer to a literal, because mkdtemp replaces the X
        // characters in place.
        char pattern[] = "/tmp/norvo-shots-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        // The window size sets the frame size: plain captures are 4 x 3 pixels, small enough for
        // column and row to fit in a colour byte.
        GetRenderManager().SetWindowRect(Rectf(0, 0, 4, 3));
    }
    void TearDown() override
    {
        // Capture state is reset while the device and folder still exist, and the device is unset
        // before it is deleted, so the global does not point at freed memory.
        ResetScreenshotCapture();
        SetGfxDevice(nullptr);
        NORVO_DELETE(m_Device, kMemGfxDevice);
        DeleteFileOrDirectoryRecursive(m_Folder);
        CameraTest::TearDown();
    }
    std::string Path(const char* name) const { return m_Folder + "/" + name; }

    PatternReadDevice* m_Device = nullptr;
    std::string m_Folder;
};
} // namespace

TEST_F(ScreenshotCaptureTest, SuperSizeIsClampedAndANewRequestReplacesThePendingOne)
{
    const struct
    {
        // Negative sizes become 0 and those above 16 become 16; 0 and 1 are both kept as given.
        int given, kept;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {2, 2}, {16, 16}, {40, 16}};
    for (const auto& c : cases)
    {
        RequestScreenshotInFolder(m_Folder, "a.png", c.given);
        EXPECT_EQ(GetPendingScreenshotSuperSize(), c.kept) << c.given;
    }
    RequestScreenshotInFolder(m_Folder, "second.png", 0);
    EXPECT_EQ(GetPendingScreenshotPath(), Path("second.png"));
    CaptureScreenshotIfPending();
    // The file is written on another thread, so looking for it before this wait would be a race.
    WaitForScreenshotWriter();
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_TRUE(IsRegularFile(Path("second.png")));
    EXPECT_FALSE(IsRegularFile(Path("a.png"))) << "only the last request of the frame is written";
}

TEST_F(ScreenshotCaptureTest, NamesThatLeaveTheFolderAreRefusedAndKeepThePendingRequest)
{
    RequestScreenshotInFolder(m_Folder, "kept.png", 0);
    // Covers a parent path, a subfolder, an absolute path and names that denote a directory. Each
    // refusal must leave kept.png pending.
    for (const char* name : {"../escape.png", "sub/shot.png", "/etc/shot.png", "..", ".", ""})
    {
        LogCapture log;
        RequestScreenshotInFolder(m_Folder, name, 0);
        EXPECT_TRUE(log.Contains("refused")) << name;
        EXPECT_EQ(GetPendingScreenshotPath(), Path("kept.png")) << name;
    }
    // The name contains two dots but no separator, so searching for ".." anywhere in the name
    // would wrongly refuse it.
    RequestScreenshotInFolder(m_Folder, "two..dots.png", 0);
    EXPECT_EQ(GetPendingScreenshotPath(), Path("two..dots.png")) << "dots inside a name are harmless";
}

TEST_F(ScreenshotCaptureTest, AFrameIsWrittenUprightAsRgb)
{
    RequestScreenshotInFolder(m_Folder, "plain.png", 0);
    CaptureScreenshotIfPending();
    WaitForScreenshotWriter();
    PngPixels png;
    ASSERT_TRUE(ReadPng(Path("plain.png"), png));
    ASSERT_EQ(png.width, 4);
    ASSERT_EQ(png.height, 3);
    // Green holds the stored row, counted from the bottom. With three rows the top one is 2, so a
    // 0 here would mean the image is upside down.
    EXPECT_EQ(png.At(0, 0)[1], 2) << "the file's top row is the frame's top row (read back last)";
    EXPECT_EQ(png.At(0, 2)[1], 0);
    EXPECT_EQ(png.At(3, 0)[0], 3);
}

// Each capture hands its frame to the writer thread and returns; the next capture joins the write
// before it, and the final wait joins the last. Every file holds its own frame.
TEST_F(ScreenshotCaptureTest, BackToBackCapturesQueueTheirWritesAndTheWaitJoinsTheLast)
{
    const char* const names[] = {"one.png", "two.png", "three.png", "four.png"};
    for (const char* name : names)
    {
        RequestScreenshotInFolder(m_Folder, name, 0);
        CaptureScreenshotIfPending();
    }
    WaitForScreenshotWriter();
    for (int k = 0; k < 4; ++k)
    {
        PngPixels png;
        ASSERT_TRUE(ReadPng(Path(names[k]), png)) << names[k];
        // Blue is the read number, so file k must hold read k. A frame buffer shared between
        // captures could show a later number here.
        EXPECT_EQ(png.At(3, 2)[2], k) << names[k];
        EXPECT_EQ(png.At(3, 2)[0], 3) << names[k];
    }
    WaitForScreenshotWriter(); // nothing left to join
}

TEST_F(ScreenshotCaptureTest, SuperSizeTwoInterleavesItsFourPasses)
{
    RequestScreenshotInFolder(m_Folder, "super.png", 2);
    CaptureScreenshotIfPending();
    WaitForScreenshotWriter();
    // Size 2 takes 2 x 2 passes of the 4 x 3 frame, which together fill 8 x 6 pixels.
    EXPECT_EQ(m_Device->reads, 4);
    PngPixels png;
    ASSERT_TRUE(ReadPng(Path("super.png"), png));
    ASSERT_EQ(png.width, 8);
    ASSERT_EQ(png.height, 6);
    // Result row y (from the bottom) = pass row m + scratch row r * 2; column x = pass column i + j * 2.
    // Passes run m-major: read number = m * 2 + i.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // The file runs from the top and y from the bottom, hence 5 - y. For x = 5, y = 3 the
            // pixel is column 2, row 1 of read 1 * 2 + 1 = 3.
            const uint8_t* p = png.At(x, 5 - y);
            EXPECT_EQ(p[0], x / 2) << x << "," << y;
            EXPECT_EQ(p[1], y / 2) << x << "," << y;
            EXPECT_EQ(p[2], (y % 2) * 2 + (x % 2)) << x << "," << y;
        }
}

TEST_F(ScreenshotCaptureTest, FailuresAreReportedAndConsumeTheRequest)
{
    {
        LogCapture log;
        m_Device->fail = true;
        RequestScreenshotInFolder(m_Folder, "unread.png", 0);
        CaptureScreenshotIfPending();
        EXPECT_TRUE(log.Contains("Failed to capture screen shot"));
        // A failed read still uses up the request, so it is not tried again on the next frame.
        EXPECT_FALSE(IsScreenshotPending());
    }
    {
        LogCapture log;
        m_Device->fail = false;
        // The folder does not exist, so the read succeeds and the write is what fails. That
        // happens on the writer thread, and the message can be expected only after the wait.
        RequestScreenshotInFolder(m_Folder + "/missing", "shot.png", 0);
        CaptureScreenshotIfPending();
        WaitForScreenshotWriter();
        EXPECT_TRUE(log.Contains("Failed to store screen shot"));
    }
}

TEST_F(ScreenshotCaptureTest, SupersamplingPutsBackViewportsAndAScriptsOwnProjection)
{
    // One camera derives its projection and the other has one set by hand. Both must come out of
    // the supersampled capture in the same state.
    Camera* automatic = MakeCamera("Automatic");
    Camera* scripted = MakeCamera("Scripted", 1);
    automatic->SetNormalizedViewportRect(Rectf(0.25f, 0, 0.5f, 1));
    Matrix4x4f own = scripted->GetProjectionMatrix();
    own[0] = 0.5f;
    own[5] = 0.75f;
    scripted->SetProjectionMatrix(own);

    RequestScreenshotInFolder(m_Folder, "cams.png", 2);
    CaptureScreenshotIfPending();
    WaitForScreenshotWriter();

    // Equal matrix values would not be enough: a camera left with an explicit projection would
    // stop following later changes to its own settings.
    EXPECT_TRUE(automatic->HasImplicitProjectionMatrix());
    EXPECT_FLOAT_EQ(automatic->GetNormalizedViewportRect().x, 0.25f);
    EXPECT_FLOAT_EQ(automatic->GetNormalizedViewportRect().width, 0.5f);
    EXPECT_FALSE(scripted->HasImplicitProjectionMatrix()) << "the script's projection comes back";
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(scripted->GetProjectionMatrix()[k], own[k]) << k;
}
