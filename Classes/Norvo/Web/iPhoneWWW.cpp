/*
 * Runs one web request over a connection delegate. The constructor starts the transfer; the
 * delegate's events then set the done flag, the error, the header text and the progress values,
 * and the queries answer from those fields or ask the delegate for its bytes. Arriving data also
 * pushes the web stream on through Feed.
 */
#include "Classes/Norvo/Web/iPhoneWWW.h"

#include <cstdio>

#include "Classes/Norvo/Web/WWWConnection.h"
#include "Classes/Norvo/Web/WWWConnectionClasses.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Player/Time/TimeManager.h"

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                     bool cacheDownload, int version, uint32_t crc)
    : WWW(cacheDownload, version, crc)
{
    m_StartTime = GetTimeSinceStartup();
    // A null pointer or an empty body goes out as a GET, even if the caller meant a post.
    if (postData && postLength > 0)
        m_Connection = NorvoWWWStartPost(this, headers, url, postData, postLength);
    else
        m_Connection = NorvoWWWStartGet(this, headers, url);
}

iPhoneWWW::~iPhoneWWW()
{
    NorvoWWWDestroyConnection(m_Connection);
}

const uint8_t* iPhoneWWW::GetData()
{
    return NorvoWWWGetBytes(m_Connection);
}

int iPhoneWWW::GetSize()
{
    return NorvoWWWGetLength(m_Connection);
}

// Only asks the delegate to abort; m_Done stays false until an event sets it.
void iPhoneWWW::Cancel()
{
    if (!m_Done)
        NorvoWWWRequestAbort(m_Connection);
}

float iPhoneWWW::GetProgress()
{
    if (m_Done)
        return 1.0f;
    int expected = GetExpectedLength();
    if (expected <= 0)
        return 0.0f;
    // 300 bytes of an expected 400 give 0.75; a body longer than announced is held at 1.
    float progress = static_cast<float>(GetSize()) / static_cast<float>(expected);
    return progress < 1.0f ? progress : 1.0f;
}

std::string iPhoneWWW::GetUrl()
{
    return NorvoWWWGetUrl(m_Connection);
}

void iPhoneWWW::BlockUntilDone()
{
    if (WebStream* stream = GetWebStream())
        stream->FinishDecoding();
}

// An announced length of 0 falls back on the web stream's size. A negative one is returned as it
// is, and GetProgress then answers 0.
int iPhoneWWW::GetExpectedLength()
{
    return m_ExpectedLength != 0 ? m_ExpectedLength : GetWebStreamSize();
}

void iPhoneWWW::OnResponse(int expectedLength, const char* headerText)
{
    m_HeadersReceived = true;
    m_ExpectedLength = expectedLength;
    if (headerText)
        m_HeaderText = headerText;
}

void iPhoneWWW::OnStatusError(int status, const char* statusText)
{
    m_Done = true;
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%d", status);
    // Status 404 with the text "Not Found" gives "404: Not Found".
    m_Error = std::string(digits) + ": " + (statusText ? statusText : "");
}

void iPhoneWWW::OnData(int received, int expectedLength)
{
    m_Eta = CalculateEta(received, expectedLength, m_StartTime);
    Feed(false);
}

void iPhoneWWW::OnBodySent(unsigned written, unsigned expected)
{
    m_UploadProgress = expected ? static_cast<float>(written) / static_cast<float>(expected) : 0.0f;
}

void iPhoneWWW::OnFinished()
{
    // Raised before the last Feed, so a query made while feeding already sees a finished request.
    m_Done = true;
    Feed(true);
}

void iPhoneWWW::OnFailure(const char* errorText)
{
    m_Done = true;
    m_Error = errorText ? errorText : "";
    Feed(true);
}

WWW* CreatePlatformWebRequest(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                              bool cacheDownload, int version, uint32_t crc)
{
    return new iPhoneWWW(url, postData, postLength, headers, cacheDownload, version, crc);
}
