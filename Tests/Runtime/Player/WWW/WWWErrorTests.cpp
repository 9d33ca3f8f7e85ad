#include <gtest/gtest.h>

#include <string>

#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Player/WWW/WWW.h"
#include "tools/WebArchive/WebArchiveWriter.h"

namespace
{
// A finished download of fixed bytes, as a platform request reports one.
class FinishedDownload : public WWW
{
  public:
    FinishedDownload(const std::string& url, const std::string& bytes) : WWW(false, 0, 0), m_Url(url), m_Bytes(bytes) {}
    const uint8_t* GetData() override { return Bytes(); }
    const uint8_t* GetPartialData() override { return Bytes(); }
    int GetSize() override { return int(m_Bytes.size()); }
    int GetPartialSize() override { return int(m_Bytes.size()); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return 1.0f; }
    float GetUploadProgress() override { return 1.0f; }
    std::string GetUrl() override { return m_Url; }
    bool IsDataReady() override { return true; }
    void BlockUntilDone() override {}
    int GetType() override { return kPlainRequest; }
    bool IsDownloadingDone() override { return true; }
    void Arrive() { FeedWebStream(true); }

  private:
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(m_Bytes.data()); }
    std::string m_Url;
    std::string m_Bytes;
};

// An archive whose header parses but whose files are cut short: its stream ends with an error.
std::string CutArchive()
{
    WebArchiveWriteOptions options;
    options.compressed = false;
    WebArchiveWriteResult written;
    std::string error;
    EXPECT_TRUE(WriteWebArchive({{"CAB-level", std::string(5000, 'x')}}, options, written, &error)) << error;
    return written.archive.substr(0, written.archive.size() - 100);
}
} // namespace

TEST(WWWErrors, AStreamErrorNamesTheURLWithoutCredentialsQueryOrFragment)
{
    struct Case
    {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"https://player:hunter2@cdn.example:8443/bundles/keep.norvo3d?token=s3cret&v=2#part",
         "https://cdn.example:8443/bundles/keep.norvo3d"},
        {"http://cdn.example/keep.norvo3d?sig=abc", "http://cdn.example/keep.norvo3d"},
        {"http://cdn.example/keep.norvo3d", "http://cdn.example/keep.norvo3d"},
    };
    const std::string bytes = CutArchive();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        auto* request = new FinishedDownload(c.url, bytes);
        request->Arrive();
        ASSERT_NE(request->GetWebStream(), nullptr);
        request->GetWebStream()->FinishDecoding();
        ASSERT_NE(request->GetError(), nullptr);
        EXPECT_EQ(std::string(request->GetError()), std::string("Bad file length. URL: ") + c.shown);
        WWW::Release(request);
    }
}
