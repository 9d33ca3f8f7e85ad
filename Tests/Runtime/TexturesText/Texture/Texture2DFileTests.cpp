/*
 * Sends textures through their serialized form and checks what comes out the other side. Two tests
 * write a real file in a temporary folder, load it through the persistent manager and compare the
 * captured device upload with the source; one of them then forces a reload for a texture that no
 * longer holds its pixels. The last test works on bytes in memory, damages one header field at a
 * time and expects the reader to refuse it. File loading depends on the base path set by the
 * fixture, because the manager is given only the relative name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
class Texture2DFile : public TextureTest
{
  protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/norvo-texture-test-XXXXXX";
        m_Folder = mkdtemp(pattern);
        SetBasePath(m_Folder);
    }
    void TearDown() override
    {
        TextureTest::TearDown();
        // The file goes first because rmdir removes only an empty folder. unlink fails harmlessly
        // for a test that wrote no file.
        unlink((m_Folder + "/level0").c_str());
        rmdir(m_Folder.c_str());
    }
    std::string m_Folder;
};

// The road the player takes: written into a serialized file, read and woken by the persistent
// manager, uploaded with the stored settings.
TEST_F(Texture2DFile, ASerializedTextureLoadsUploadsAndReadsBack)
{
    Texture2D* source = MakePatternTexture(16, 8, true);
    source->SetName("Pattern");
    // Rebuilt before the copy below, so the comparison covers every mip level and not just the
    // base.
    source->RebuildMipMap();
    source->SetFilterMode(kTexFilterTrilinear);
    source->SetWrapMode(kTexWrapClamp);
    source->SetAnisoLevel(4);
    source->SetStoredColorSpaceNoDirty(1);
    const std::vector<uint8_t> pixels(source->GetRawImageData(),
                                      source->GetRawImageData() + source->GetCompleteImageSize());
    {
        SerializedFileWriter writer;
        // The 1 is the file ID under which the manager looks the object up further down.
        writer.AddObject(1, *source);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
    }
    // Drops whatever building the source recorded, so that the counts below belong to the load.
    m_Device.uploads.clear();
    m_Device.ClearCalls();

    PathNamePersistentManager manager;
    Texture2D* loaded = dynamic_cast<Texture2D*>(PPtrDereference(manager.GetInstanceIDFromPathAndFileID("level0", 1)));
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("Pattern", loaded->GetName());
    EXPECT_EQ(16, loaded->GetDataWidth());
    EXPECT_EQ(8, loaded->GetDataHeight());
    EXPECT_EQ(16, loaded->GetGLWidth());
    EXPECT_TRUE(loaded->HasMipMap());
    EXPECT_EQ(kTexFormatRGBA32, loaded->GetTextureFormat());
    ASSERT_EQ(1u, m_Device.uploads.size());
    const CapturedUpload& upload = m_Device.uploads[0];
    EXPECT_EQ(loaded->GetTextureID(), upload.texture);
    EXPECT_EQ(2, upload.dimension);
    EXPECT_EQ(16, upload.width);
    EXPECT_EQ(8, upload.height);
    EXPECT_EQ(kTexFormatRGBA32, upload.format);
    // 16 x 8 halves to 8 x 4, 4 x 2, 2 x 1 and 1 x 1, which makes five levels.
    EXPECT_EQ(5, upload.mipCount);
    EXPECT_EQ(kTexUploadNewTexture, upload.flags);
    EXPECT_EQ(0, upload.colorSpace); // gamma project
    EXPECT_EQ(pixels, upload.bytes);
    const std::string params = "SetTextureParams(" + std::to_string(loaded->GetTextureID()) + ", 2, 2, 1, 4, 1, 0)";
    // Comparing with a one-entry vector checks the stored filter, wrap and aniso settings and also
    // that they were sent just once.
    EXPECT_EQ(std::vector<std::string>{params}, CallsContaining("SetTextureParams"));

    // Level 1 of a 16 x 8 image has 8 x 4 texels.
    std::vector<ColorRGBA32> level1(8 * 4);
    ASSERT_TRUE(loaded->GetPixels32(1, level1.data()));
    std::vector<ColorRGBA32> expected(8 * 4);
    ASSERT_TRUE(source->GetPixels32(1, expected.data()));
    EXPECT_EQ(0, std::memcmp(expected.data(), level1.data(), expected.size() * 4));
}

// A texture that dropped its pixels after the upload comes back from its file, keeping the
// settings it has now.
TEST_F(Texture2DFile, UnreadableTexturesReloadFromTheirFile)
{
    Texture2D* source = MakePatternTexture(8, 8, true);
    source->SetIsReadable(false);
    {
        SerializedFileWriter writer;
        writer.AddObject(1, *source);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
    }
    PathNamePersistentManager manager;
    Texture2D* loaded = dynamic_cast<Texture2D*>(PPtrDereference(manager.GetInstanceIDFromPathAndFileID("level0", 1)));
    ASSERT_NE(nullptr, loaded);
    // An unreadable texture drops its pixels once the upload on load is done, so the reload below
    // has no memory copy to use.
    EXPECT_EQ(nullptr, loaded->GetRawImageData());
    // Changed only in memory and not in the file, so a reload that took its settings from the file
    // would lose it.
    loaded->GetSettings().m_WrapMode = kTexWrapClamp;
    m_Device.uploads.clear();
    // Changing the limit makes textures upload again, now leaving out the largest level.
    Texture::SetMasterTextureLimit(1, true);
    std::vector<CapturedUpload> reloads;
    // The source texture is alive too and may upload as well, so only entries for the loaded one
    // are counted.
    for (const CapturedUpload& upload : m_Device.uploads)
        if (upload.texture == loaded->GetTextureID())
            reloads.push_back(upload);
    ASSERT_EQ(1u, reloads.size());
    EXPECT_EQ(1, reloads[0].skipMipLevels);
    // The reload still passes the full chain: 256 bytes for 8 x 8 plus 84 for the three smaller
    // levels, 340 in all. The top level is left out through the skip count, not by shortening the
    // data.
    EXPECT_EQ(8 * 8 * 4, static_cast<int>(reloads[0].bytes.size()) - (4 * 4 + 2 * 2 + 1) * 4);
    EXPECT_EQ(kTexWrapClamp, loaded->GetWrapMode());
    EXPECT_EQ(nullptr, loaded->GetRawImageData());
}

// Bytes of a serialized texture with its header fields patched.
std::vector<uint8_t> WriteTexture(Texture2D& texture)
{
    std::vector<uint8_t> bytes;
    WriteObjectToVector(texture, bytes, 0);
    return bytes;
}

TEST_F(Texture2DFile, DataShorterThanTheHeaderIsRefusedBeforeAnyUpload)
{
    // 8 x 8 texels at 4 bytes make 256 bytes of image data, the amount each patched header is
    // measured against.
    Texture2D* source = MakePatternTexture(8, 8);
    std::vector<uint8_t> bytes = WriteTexture(*source);
    // Header: name (4-byte length, 0 bytes), width, height, complete image size, ...
    struct Case
    {
        // The empty name keeps the offsets fixed: width at 4, complete image size at 12, format at
        // 16, image count at 24. For instance, width 16 needs 16 * 8 * 4 = 512 bytes, more than
        // the stated 256, and an image count of 2 needs 512 where 256 follow.
        size_t offset;
        int32_t value;
        const char* message;
    } cases[] = {
        {4, 16, "an image size smaller than"},
        {12, 512, "less image data than its header implies"},
        {24, 2, "less image data than its header implies"},
        {12, 16, "an image size smaller than"},
        {4, -8, "an out of range width / height"},
        {16, 99, "an invalid texture format"},
        {24, 1000000, "a negative or too large image count"},
        {24, -1, "a negative or too large image count"},
    };
    for (const Case& c : cases)
    {
        // Starts again from the intact bytes, so each case has exactly one wrong field.
        std::vector<uint8_t> patched = bytes;
        std::memcpy(patched.data() + c.offset, &c.value, 4);
        Texture2D* loaded = Make<Texture2D>();
        LogCapture log;
        ReadObjectFromVector(*loaded, patched, 0);
        // Waking normally uploads, so it runs even after a refused read to prove that nothing
        // reaches the device.
        loaded->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_TRUE(log.Contains(c.message)) << c.offset << ": " << log.All();
        EXPECT_EQ(nullptr, loaded->GetRawImageData());
    }
    EXPECT_TRUE(m_Device.uploads.empty());
}
} // namespace
