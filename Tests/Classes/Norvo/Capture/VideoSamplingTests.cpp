/*
 * Plays a three-frame 8 x 6 test clip through the video sampler's upload path on a real OpenGL ES
 * 2 context. The fixture writes the clip to a temporary file and opens a reader on it; the test
 * then pulls sample buffers one at a time, hands each to the sampler and compares the returned
 * texture with the clip's colours. One sampler carries its texture pair and its kept image from
 * frame to frame, so the results depend on the order of the frames.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>

#include "Classes/Norvo/Capture/CMVideoSampling.h"
#include "Classes/Norvo/Capture/CVTextureCache.h"
#include "Classes/RenderingApiChoice.h"
#include "Platform/AVFoundation/AVAssetReader.h"
#include "Platform/AVFoundation/MediaBuffers.h"
#include "Platform/AVFoundation/VideoClip.h"
#include "Tests/Classes/Norvo/TexturePixel.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ProcessTempPath.h"

namespace
{
class VideoSamplingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string why;
        // A skip leaves SetUp at once and gtest then passes over the test body, so the clip is not
        // written and no frame is uploaded without a context.
        if (!GetDefaultRenderingApiProbes().gles(2, &why))
            GTEST_SKIP() << "no OpenGL ES 2 context here: " << why;
        m_Path = ProcessTempPath("sampling.nvclip");
        ASSERT_TRUE(WriteVideoClip(m_Path, MakeTestClip(kWidth, kHeight, 3, 30)));
        std::string error;
        ASSERT_TRUE(m_Reader.Open(m_Path, error)) << error;
        ASSERT_TRUE(m_Reader.StartReading());
    }
    static constexpr int kWidth = 8, kHeight = 6;
    std::string m_Path;
    AVAssetReader m_Reader;
};
} // namespace

// Without texture caches each frame is uploaded into one of two textures in turn, and reads back
// with the clip's colours (texture row 0 is the frame's top row, as uploaded).
TEST_F(VideoSamplingTest, FramesUploadIntoTwoTexturesInTurnWithTheClipsColours)
{
    ASSERT_FALSE(CanUseCVTextureCache());
    CMVideoSampling sampling;
    VideoSamplingInit(&sampling);
    ASSERT_NE(sampling.glTex[0], 0u);
    ASSERT_NE(sampling.glTex[1], 0u);
    // Saved before the first frame because sampling swaps the pair: from {A, B}, frame 0 returns B
    // and leaves {B, A}, frame 1 returns A, and frame 2 returns B again.
    const uint32_t second = sampling.glTex[1];

    uintptr_t textures[3] = {};
    for (int frame = 0; frame < 3; ++frame)
    {
        CMSampleBuffer* buffer = m_Reader.CopyNextSampleBuffer();
        ASSERT_NE(buffer, nullptr);
        int w = 0, h = 0;
        LogCapture log; // a refused upload would print its GL error
        textures[frame] = VideoSamplingSampleBuffer(&sampling, buffer, &w, &h);
        EXPECT_FALSE(log.Contains("OpenGLES error")) << log.All();
        // The caller's reference goes before the checks, so the image and pixels read below must
        // not depend on it.
        buffer->Release();
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        ASSERT_NE(textures[frame], 0u);
        EXPECT_EQ(sampling.glTex[0], textures[frame]) << "the returned texture is first afterwards";
        EXPECT_EQ(sampling.cvImageBuffer->Width(), kWidth) << "the frame's image is kept";
        const int corners[4][2] = {{0, 0}, {kWidth - 1, 0}, {kWidth - 1, kHeight - 1}, {0, kHeight - 1}};
        for (const auto& corner : corners)
            EXPECT_EQ(TexturePixel(GLuint(textures[frame]), corner[0], corner[1]),
                      TestClipColor(frame, corner[0], corner[1], kWidth, kHeight))
                << "frame " << frame << " at " << corner[0] << "," << corner[1];
    }
    EXPECT_EQ(textures[0], second);
    EXPECT_NE(textures[1], textures[0]);
    EXPECT_EQ(textures[2], textures[0]);
    EXPECT_EQ(VideoSamplingLastTexture(&sampling), 0u) << "no cache texture on the upload path";

    VideoSamplingRelease(&sampling);
    EXPECT_EQ(sampling.glTex[0], 0u);
    EXPECT_EQ(sampling.cvImageBuffer, nullptr);
    EXPECT_FALSE(glIsTexture(GLuint(textures[0])));
}
