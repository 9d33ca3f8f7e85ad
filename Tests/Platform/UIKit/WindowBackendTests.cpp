#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Platform/UIKit/HeadlessWindowBackend.h"
#include "Platform/UIKit/LaunchGLContext.h"
#include "Platform/UIKit/PixelImage.h"

TEST(HeadlessWindowBackend, StartsActiveThenDeliversItsScriptOnTheNamedPolls)
{
    HeadlessWindowBackend window(64, 32);
    window.ScheduleEvent(2, ApplicationEvent::kResignActive);
    window.ScheduleEvent(2, ApplicationEvent::kBecomeActive);
    window.ScheduleEvent(4, ApplicationEvent::kTerminate);
    std::vector<std::vector<ApplicationEvent>> polls(5);
    for (std::vector<ApplicationEvent>& poll : polls)
        window.PollEvents(poll);
    EXPECT_EQ(polls[0], std::vector<ApplicationEvent>{ApplicationEvent::kBecomeActive});
    EXPECT_TRUE(polls[1].empty());
    EXPECT_EQ(polls[2],
              (std::vector<ApplicationEvent>{ApplicationEvent::kResignActive, ApplicationEvent::kBecomeActive}));
    EXPECT_TRUE(polls[3].empty());
    EXPECT_EQ(polls[4], std::vector<ApplicationEvent>{ApplicationEvent::kTerminate});
}

TEST(HeadlessWindowBackend, HandsOverScriptedTypingOnlyWhileTextInputIsOn)
{
    HeadlessWindowBackend window(64, 32);
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("1 type lost\n2 type kept\n", "test", &error)) << error;
    window.SetTouchScript(script);
    std::vector<UITouchBatch> batches;
    std::string text;
    int returns = 0;
    bool escaped = false;
    window.PollTouches(1, batches);
    window.PollTypedText(text, returns, escaped);
    EXPECT_EQ(text, "");
    window.SetTextInput(true);
    window.PollTypedText(text, returns, escaped);
    EXPECT_EQ(text, "") << "typing off at its frame drops it";
    window.PollTouches(2, batches);
    window.PollTypedText(text, returns, escaped);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(returns, 0);
    EXPECT_FALSE(escaped);
}

TEST(HeadlessWindowBackend, ShowsFramesScaledToItsSize)
{
    HeadlessWindowBackend window(4, 4);
    PixelImage read;
    EXPECT_FALSE(window.ReadShownPixels(read)) << "nothing shown yet";
    PixelImage frame;
    frame.Resize(2, 2);
    frame.Fill(0x11223344u);
    frame.rgba[0] = 0xff; // top-left pixel red channel
    window.Present(frame);
    ASSERT_TRUE(window.ReadShownPixels(read));
    EXPECT_EQ(read.width, 4);
    EXPECT_EQ(read.Pixel(1, 1), 0xff223344u);
    EXPECT_EQ(read.Pixel(3, 3), 0x11223344u);
}

TEST(HeadlessWindowBackend, TakesTheScriptsSizesBeforeTheTouchesOfTheirFrame)
{
    HeadlessWindowBackend window(960, 640);
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 resize 1280 854\n2 began 0 987 600\n", "test", &error)) << error;
    window.SetTouchScript(script);
    std::vector<UITouchBatch> batches;
    window.PollTouches(1, batches);
    EXPECT_EQ(window.Width(), 960);
    window.PollTouches(2, batches);
    EXPECT_EQ(window.Width(), 1280);
    EXPECT_EQ(window.Height(), 854);
    ASSERT_EQ(batches.size(), 1u);
    PixelImage frame;
    frame.Resize(960, 640);
    window.Present(frame);
    PixelImage read;
    ASSERT_TRUE(window.ReadShownPixels(read));
    EXPECT_EQ(read.width, 1280) << "the frame is stretched over the resized window";
    EXPECT_EQ(read.height, 854);
}

TEST(PixelImage, PngRoundTripAndUnreadableFiles)
{
    char folder[] = "/tmp/norvo_png_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/image.png";
    PixelImage image;
    image.Resize(3, 2);
    image.Fill(0x0a141e28u);
    image.rgba[4 * 5 + 1] = 0x99;
    ASSERT_TRUE(SavePngImage(path, image));
    PixelImage read;
    ASSERT_TRUE(LoadPngImage(path, read));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.rgba, image.rgba);

    EXPECT_FALSE(LoadPngImage(std::string(folder) + "/missing.png", read));
    const std::string damaged = std::string(folder) + "/damaged.png";
    FILE* file = std::fopen(damaged.c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\nnot really", file);
    std::fclose(file);
    EXPECT_FALSE(LoadPngImage(damaged, read));
    EXPECT_EQ(read.width, 3) << "a failed read leaves the image as it was";
    std::remove(damaged.c_str());
    std::remove(path.c_str());
    rmdir(folder);
}

// A save replaces the file whole: nothing is left beside it, and a save that cannot finish leaves the
// previous image as it was.
TEST(PixelImage, ASaveReplacesTheFileWholeOrNotAtAll)
{
    char folder[] = "/tmp/norvo_png_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/shot.png";
    PixelImage first, second;
    first.Resize(2, 2);
    first.Fill(0x01020304u);
    second.Resize(3, 3);
    second.Fill(0x05060708u);
    ASSERT_TRUE(SavePngImage(path, first));
    ASSERT_TRUE(SavePngImage(path, second));
    PixelImage read;
    ASSERT_TRUE(LoadPngImage(path, read));
    EXPECT_EQ(read.rgba, second.rgba);
    DIR* listing = opendir(folder);
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(listing);
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"});

    // A folder in the way of the final name: the rename fails, and the partial file goes.
    const std::string blocked = std::string(folder) + "/blocked.png";
    ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((blocked + "/inside").c_str(), 0700), 0);
    EXPECT_FALSE(SavePngImage(blocked, second));
    listing = opendir(folder);
    names.clear();
    while (dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(listing);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked.png", "shot.png"}));
    rmdir((blocked + "/inside").c_str());
    rmdir(blocked.c_str());
    std::remove(path.c_str());
    rmdir(folder);
}

TEST(LaunchGLContext, MakesAnOpenGLES2ContextAndRefusesUnknownLevels)
{
    std::string error;
    EXPECT_EQ(LaunchGLContext::Create(4, &error), nullptr);
    EXPECT_NE(error.find("level 4"), std::string::npos);
    // Contexts live for the process: the test keeps its own.
    static LaunchGLContext* const context = LaunchGLContext::Create(2, &error);
    if (!context)
        GTEST_SKIP() << "no OpenGL ES 2 context here: " << error;
    EXPECT_EQ(context->ApiLevel(), 2);
    EXPECT_TRUE(context->MakeCurrent());
}
