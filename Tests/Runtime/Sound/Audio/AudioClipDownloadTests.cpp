/*
 * Checks audio clips fed by a download that is complete, partly received or still empty.
 * FakeDownload holds the whole file from the start and changes only the size, progress and done
 * flag it reports. A test calls Arrive to move the download on, sets the clip up from it and asks
 * whether the clip can play and how many samples it has.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "AudioTestFixture.h"
#include "AudioTestWav.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/WWW/WWW.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A download whose bytes and progress the test sets, as the platform's request would report them.
class FakeDownload : public WWW
{
  public:
    FakeDownload(const std::string& url, std::vector<uint8_t> bytes)
        : WWW(false, 0, 0), m_Url(url), m_Bytes(std::move(bytes))
    {
    }
    // Sets the three reported values together under the lock that LockPartialData also takes, so a
    // reader holding that lock does not see half an update. A thread that already holds it must
    // not call this, as std::mutex is not recursive.
    void Arrive(size_t count, float progress, bool done)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Received = count;
        m_Progress = progress;
        m_Done = done;
    }
    const uint8_t* GetData() override { return m_Bytes.data(); }
    const uint8_t* GetPartialData() override { return m_Bytes.data(); }
    int GetSize() override { return int(m_Received); }
    int GetPartialSize() override { return int(m_Received); }
    double GetETA() override { return 0.0; }
    // The lock stays held across calls until UnlockPartialData, so the two must be paired.
    void LockPartialData() override { m_Lock.lock(); }
    void UnlockPartialData() override { m_Lock.unlock(); }
    void Cancel() override {}
    float GetProgress() override { return m_Progress; }
    float GetUploadProgress() override { return 1.0f; }
    std::string GetUrl() override { return m_Url; }
    bool IsDataReady() override { return m_Done; }
    void BlockUntilDone() override {}
    int GetType() override { return kPlainRequest; }
    bool IsDownloadingDone() override { return m_Done; }

  private:
    std::string m_Url;
    std::vector<uint8_t> m_Bytes;
    std::mutex m_Lock;
    size_t m_Received = 0;
    float m_Progress = 0.0f;
    bool m_Done = false;
};

class AudioClipDownloadTest : public AudioTestFixture
{
  protected:
    void SetUp() override
    {
        AudioTestFixture::SetUp();
        Manager().AwakeFromLoad(kDefaultAwakeFromLoad);
        // 1000 mono samples of 2 bytes after a 44-byte header make 2044 bytes.
        m_Wav = MakeWav16(std::vector<float>(1000, 0.25f), 8000);
        m_Download = new FakeDownload("http://127.0.0.1/sounds/Beep.WAV", m_Wav);
    }
    void TearDown() override
    {
        // The clips were set up from the download, so they are destroyed before it is released.
        for (AudioClip* clip : m_Clips)
            DestroySingleObject(clip);
        WWW::Release(m_Download);
        AudioTestFixture::TearDown();
    }
    // Records each new clip in m_Clips so that TearDown destroys it, even when an assertion ends
    // the test early.
    AudioClip* Clip()
    {
        m_Clips.push_back(NewClip());
        return m_Clips.back();
    }
    std::vector<uint8_t> m_Wav;
    FakeDownload* m_Download = nullptr;
    std::vector<AudioClip*> m_Clips;
};

TEST_F(AudioClipDownloadTest, AWholeDownloadIsReadyOnceDone)
{
    AudioClip* clip = Clip();
    m_Download->Arrive(m_Wav.size() / 2, 0.5f, false);
    // Type 0 leaves the choice to the URL, whose ".WAV" yields 20.
    ASSERT_TRUE(clip->SetupFromDownload(m_Download, false, false, 0));
    EXPECT_EQ(clip->m_Type, 20) << "the URL's extension, lower-cased";
    EXPECT_FALSE(clip->IsReadyToPlay()) << "not done yet";
    m_Download->Arrive(m_Wav.size(), 1.0f, true);
    EXPECT_TRUE(clip->IsReadyToPlay());
    EXPECT_EQ(clip->GetSampleCount(), 1000u);
}

// The size a stream reports is what arrived over the share it is of the whole; before any share is
// known there is nothing to divide by, and the kit is told the file is not ready.
TEST_F(AudioClipDownloadTest, AStreamedDownloadPlaysWhatHasArrivedAndWaitsWhileItsSizeIsUnknown)
{
    AudioClip* clip = Clip();
    // The header and 1000 data bytes: 500 samples of 16 bits.
    const size_t half = 44 + 1000;
    m_Download->Arrive(half, 0.0f, false);
    ASSERT_TRUE(clip->SetupFromDownload(m_Download, true, false, 0));
    EXPECT_FALSE(clip->IsReadyToPlay()) << "no progress reported yet";
    // 1044 of 2044 bytes is a share of about 0.51, and 1044 divided by that share gives back 2044
    // as the full size.
    m_Download->Arrive(half, float(half) / float(m_Wav.size()), false);
    EXPECT_TRUE(clip->IsReadyToPlay());
    EXPECT_EQ(clip->GetSampleCount(), 500u) << "the samples that have arrived";
    m_Download->Arrive(m_Wav.size(), 1.0f, true);
    // The clip was made from half the file; loading it again picks up the rest, and the count goes
    // from 500 to 1000.
    EXPECT_TRUE(clip->Load());
    EXPECT_EQ(clip->GetSampleCount(), 1000u);
}

TEST_F(AudioClipDownloadTest, NothingArrivedMakesNoSound)
{
    AudioClip* clip = Clip();
    // Type 20 is given outright, so the missing sound is due to the empty download and not to an
    // unknown type. Setup itself still succeeds.
    ASSERT_TRUE(clip->SetupFromDownload(m_Download, true, false, 20));
    EXPECT_FALSE(clip->IsReadyToPlay());
    EXPECT_EQ(clip->GetSound(), nullptr);
}
} // namespace
