/*
 * Collects the status, header text and body of one transfer and passes each event on to the
 * request's event interface. The constructor separates the credentials from the URL, and the
 * challenge callback gives them back only to the place they came with. The free functions at the
 * end work on a delegate pointer that may be null.
 */
#include "Classes/Norvo/Web/WWWConnection.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Platform/URLLoading/URLParts.h"

namespace
{
std::string LowerText(std::string text)
{
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

NorvoWWWConnectionDelegate::NorvoWWWConnectionDelegate(const std::string& url, NorvoWWWRequestEvents* request)
    : m_Request(request)
{
    URLParts parts;
    // A URL that does not parse leaves the credentials empty, and the challenge callback then has
    // nothing to offer.
    if (ParseURL(url, parts))
    {
        m_User = parts.user;
        m_Password = parts.password;
        m_CredentialScheme = parts.scheme;
        m_CredentialHost = LowerText(parts.host);
        m_CredentialPort = EffectivePort(parts);
    }
    m_Url = URLWithoutUserInfo(url);
}

NorvoWWWConnectionDelegate::~NorvoWWWConnectionDelegate()
{
    Cleanup();
}

// The delegate owns its connection and deletes it here. Clearing the pointer lets the destructor
// call this again after NorvoWWWDestroyConnection already has.
void NorvoWWWConnectionDelegate::Cleanup()
{
    delete m_Connection;
    m_Connection = nullptr;
}

void NorvoWWWConnectionDelegate::ConnectionDidReceiveResponse(URLConnection& connection, const URLResponse& response)
{
    // A response that is not HTTP has no status of its own, so it counts as a success, and the
    // request gets null for the header text.
    m_Status = 200;
    bool hasHeaderText = false;
    if (response.isHTTP)
    {
        std::string text;
        text.reserve(1024);
        for (const auto& header : response.headers)
            text += header.first + ": " + header.second + "\n";
        m_ResponseHeader = text;
        hasHeaderText = true;
        m_Status = response.status;
        // An unknown or negative length becomes 0, which the data callback takes as no estimate.
        m_EstimatedLength =
            response.expectedContentLength > 0 ? static_cast<uint32_t>(response.expectedContentLength) : 0;
        if (m_Status < 200 || m_Status > 299)
        {
            m_Request->OnStatusError(m_Status, LocalizedStringForStatusCode(m_Status));
            connection.Cancel();
        }
    }
    m_Request->OnResponse(static_cast<int>(m_EstimatedLength), hasHeaderText ? m_ResponseHeader.c_str() : nullptr);
}

void NorvoWWWConnectionDelegate::ConnectionDidReceiveData(URLConnection& connection, const uint8_t* bytes,
                                                          size_t length)
{
    // The insert below may move the buffer, so the lock covers all of the growth. It is released
    // before OnData, which can then take the lock itself.
    m_Request->LockPartialData();
    // An announced 5 MiB reserves 1 MiB; no estimate reserves 1024 bytes.
    if (!m_HasData)
    {
        // The server's estimate only sizes the first buffer, within bounds; the buffer grows from there.
        m_Data.reserve(m_EstimatedLength ? std::min(m_EstimatedLength, kMaxFirstBufferBytes) : 1024);
        m_HasData = true;
    }
    m_Data.insert(m_Data.end(), bytes, bytes + length);
    m_Request->UnlockPartialData();
    m_Request->OnData(static_cast<int>(m_Data.size()), static_cast<int>(m_EstimatedLength));
    // An abort request takes effect here, when the next data arrives, after that data has been
    // stored and reported.
    if (m_ShouldAbort)
        connection.Cancel();
}

void NorvoWWWConnectionDelegate::ConnectionDidFail(URLConnection&, const std::string& description)
{
    m_Request->OnFailure(description.c_str());
}

void NorvoWWWConnectionDelegate::ConnectionDidFinishLoading(URLConnection&)
{
    m_Request->OnFinished();
}

void NorvoWWWConnectionDelegate::ConnectionDidSendBodyData(URLConnection&, int64_t totalWritten, int64_t totalExpected)
{
    m_Request->OnBodySent(static_cast<unsigned>(totalWritten), static_cast<unsigned>(totalExpected));
}

bool NorvoWWWConnectionDelegate::ConnectionDidReceiveAuthenticationChallenge(
    URLConnection&, const URLAuthenticationChallenge& challenge, std::string& user, std::string& password)
{
    // A subclass may answer the challenge its own way first.
    if (HandleAuthenticationChallenge(challenge, user, password))
        return true;
    // Counts the challenges that the hook left unanswered. Only the first may get the URL's
    // credentials: a second one means they were refused, and sending them again would just repeat
    // the exchange.
    int answeredBefore = m_RetryCount++;
    if (answeredBefore != 0 || m_User.empty() || m_Password.empty())
        return false;
    // The credentials belong to the host and port they came with, and never leave a secure scheme.
    if (LowerText(challenge.host) != m_CredentialHost || challenge.port != m_CredentialPort)
        return false;
    // Credentials from an http URL pass this test for an https challenge; only the step down from
    // https is refused.
    if (m_CredentialScheme == "https" && challenge.scheme != "https")
        return false;
    user = m_User;
    password = m_Password;
    return true;
}

void NorvoWWWDestroyConnection(NorvoWWWConnectionDelegate* delegate)
{
    if (!delegate)
        return;
    delegate->Cleanup();
    delete delegate;
}

const uint8_t* NorvoWWWGetBytes(NorvoWWWConnectionDelegate* delegate)
{
    // The pointer goes straight into the delegate's buffer, so it holds only until more data
    // arrives or the delegate is destroyed.
    return delegate && delegate->HasData() ? delegate->GetData().data() : nullptr;
}

int NorvoWWWGetLength(NorvoWWWConnectionDelegate* delegate)
{
    return delegate ? static_cast<int>(delegate->GetData().size()) : 0;
}

std::string NorvoWWWGetUrl(NorvoWWWConnectionDelegate* delegate)
{
    return delegate ? delegate->GetURL() : std::string();
}

void NorvoWWWRequestAbort(NorvoWWWConnectionDelegate* delegate)
{
    if (delegate)
        delegate->RequestAbort();
}
