/*
 * Loads http, https and file URLs through one shared curl multi handle that URLLoadingPoll drives.
 * Start queues a transfer; during a poll curl calls OnHeaderLine, OnBody and OnProgress, which
 * gather the response and pass it to the delegate. Complete then ends the transfer or restarts the
 * same handle for a redirect or an answered challenge. A transfer may outlive its connection
 * object: a cancel or delete from inside a delegate call sets flags, and the poll cleans up once
 * curl has returned. The shared state has no lock, so all calls belong on one thread.
 */
#include "Platform/URLLoading/URLConnection.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "Platform/URLLoading/URLParts.h"
#include "Runtime/Foundation/Log/LogAssert.h"

// Everything about one request across all its hops. It owns the curl handle and the header list,
// which Destroy frees, but not the delegate. curl holds raw pointers to it and to its buffers, so
// it must not move in memory.
struct URLTransfer
{
    CURL* easy = nullptr;
    URLConnection* connection = nullptr; // null once the connection object is gone
    bool inMulti = false;
    // Set by the connection's destructor; tells the poll that nobody else will free this transfer.
    bool ownerGone = false;
    // Once set, the curl callbacks return their abort values. Cancel clears the delegate with it,
    // so nothing more is reported.
    bool cancelled = false;
    bool finished = false;
    URLConnectionDelegate* delegate = nullptr;
    URLRequest request;
    curl_slist* headerList = nullptr;
    std::string authorization; // "Authorization: Basic ..." once a challenge was answered
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The response being read; reset by each status line.
    URLResponse response;
    bool inHeaders = false;
    bool responseDelivered = false;
    // The current body belongs to a redirect or an answered challenge and is counted but not
    // passed on.
    bool swallowBody = false;
    bool retryWithAuthorization = false;
    bool redirecting = false; // the response is a redirect, followed once it has ended
    int redirectCount = 0;
    // Challenges answered so far. It survives restarts, so the delegate can tell that its last
    // answer was refused.
    int failureCount = 0;
    // Starts at -1 so that a first report of 0 bytes sent still counts as a change.
    int64_t lastUploadReported = -1;
    // Counts the current hop only; RestartAt sets it back to 0.
    int64_t bodyBytes = 0;
    bool bodyTooLarge = false;
    std::string failureText; // set when the transfer is ended here rather than by the network
};

namespace
{
const long kMaxRedirects = 16;
const long kIdleTimeoutSeconds = 60;

struct LoadingState
{
    CURLM* multi = nullptr;
    std::vector<URLTransfer*> transfers;
    // True while curl or a delegate may be on the stack. It stops a nested poll and puts off
    // removing and freeing handles.
    bool polling = false;
};

LoadingState& State()
{
    static LoadingState state;
    return state;
}

// A line break inside a header would let its text start a further header line in the request.
bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    size_t length = std::strlen(b);
    if (a.size() != length)
        return false;
    // tolower takes values of unsigned char; a plain negative char would be undefined behaviour.
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The pointer leads into `headers` and is good until that list changes. Received headers with the
// same name are already merged, so the first match has the full value.
const std::string* FindHeader(const URLHeaderList& headers, const char* name)
{
    for (const auto& header : headers)
        if (EqualsIgnoringCase(header.first, name))
            return &header.second;
    return nullptr;
}

std::string Base64(const std::string& text)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for texts shorter than two
    // bytes.
    for (; i + 2 < text.size(); i += 3)
    {
        uint32_t v = (uint8_t(text[i]) << 16) | (uint8_t(text[i + 1]) << 8) | uint8_t(text[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i + 1 == text.size())
    {
        uint32_t v = uint8_t(text[i]) << 16;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += "==";
    }
    else if (i + 2 == text.size())
    {
        // Two bytes left over give three digits and one pad: "ab" is 0x616200 here, whose six-bit
        // groups 24, 22 and 8 make "YWI=".
        uint32_t v = (uint8_t(text[i]) << 16) | (uint8_t(text[i + 1]) << 8);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Only digits count: a negative, signed, empty or overflowing length is no length.
int64_t ParseContentLength(const std::string* text)
{
    // Eighteen digits stay below 10^18, which fits int64_t, so the sum below cannot overflow.
    if (!text || text->empty() || text->size() > 18)
        return -1;
    int64_t value = 0;
    for (char c : *text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// The text may lie in the transfer itself, so it is valid only as long as the transfer lives and
// is not restarted.
const char* FailureDescription(CURLcode code, URLTransfer& transfer)
{
    // Must come before the switch: when OnBody stops an oversized body, curl reports just a write
    // error.
    if (transfer.bodyTooLarge)
        return transfer.failureText.c_str();
    switch (code)
    {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return "unsupported URL";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "A server with the specified hostname could not be found.";
    case CURLE_COULDNT_CONNECT:
        return "Could not connect to the server.";
    case CURLE_OPERATION_TIMEDOUT:
        return "The request timed out.";
    case CURLE_TOO_MANY_REDIRECTS:
        return "too many HTTP redirects";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return "The network connection was lost.";
    case CURLE_BAD_CONTENT_ENCODING:
        return "cannot decode raw data";
    case CURLE_FILE_COULDNT_READ_FILE:
        return "The requested URL was not found on this server.";
    default:
        return transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
    }
}

// Fills in the final URL and the expected length, then tells the delegate. The delegate may cancel
// during the call, so callers look at `cancelled` again afterwards.
void DeliverResponse(URLTransfer& transfer)
{
    transfer.responseDelivered = true;
    transfer.swallowBody = false;
    char* effective = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effective);
    transfer.response.url = effective ? effective : transfer.request.url;
    // A file has no status line, so success is reported as 200 and the length comes from curl, -1
    // when unknown.
    if (!transfer.response.isHTTP)
    {
        curl_off_t length = -1;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        transfer.response.status = 200;
        transfer.response.expectedContentLength = length;
    }
    else
    {
        // With a transfer encoding, Content-Length does not give the size of the body, so the
        // length counts as unknown.
        const std::string* encoding = FindHeader(transfer.response.headers, "Transfer-Encoding");
        transfer.response.expectedContentLength =
            encoding ? -1 : ParseContentLength(FindHeader(transfer.response.headers, "Content-Length"));
    }
    if (transfer.delegate)
        transfer.delegate->ConnectionDidReceiveResponse(*transfer.connection, transfer.response);
}
} // namespace

namespace
{
// A redirect status without a Location header has nowhere to go and is delivered like an ordinary
// response.
bool IsFollowedRedirect(const URLResponse& response)
{
    int status = response.status;
    bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    return redirect && FindHeader(response.headers, "Location");
}

// Decides what becomes of a response once its header block has ended: wait for the next one,
// follow it, retry it with credentials, or deliver it.
void HeadersComplete(URLTransfer& transfer)
{
    transfer.inHeaders = false;
    URLResponse& response = transfer.response;
    // An interim response such as 100 is followed by another status line, which starts the
    // response afresh.
    if (response.status >= 100 && response.status < 200)
        return;
    if (IsFollowedRedirect(response))
    {
        // The hop is taken in Complete, after the body has ended, because the handle cannot be
        // restarted from inside its own callback.
        transfer.redirecting = true;
        transfer.swallowBody = true;
        return;
    }
    if (response.status == 401 && transfer.delegate && FindHeader(response.headers, "WWW-Authenticate"))
    {
        char* effective = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effective);
        URLParts parts;
        ParseURL(effective ? effective : transfer.request.url, parts);
        URLAuthenticationChallenge challenge;
        challenge.scheme = parts.scheme;
        challenge.host = parts.host;
        challenge.port = EffectivePort(parts);
        // 0 at the first challenge, 1 when the server has refused the first answer; a delegate
        // that keeps answering can use it to stop.
        challenge.previousFailureCount = transfer.failureCount;
        std::string user, password;
        // The delegate may cancel and still return true, so the answer counts only if the transfer
        // is still wanted. When it declines, the 401 itself is delivered below.
        if (transfer.delegate->ConnectionDidReceiveAuthenticationChallenge(*transfer.connection, challenge, user,
                                                                           password) &&
            !transfer.cancelled)
        {
            transfer.failureCount += 1;
            transfer.authorization = "Authorization: Basic " + Base64(user + ":" + password);
            transfer.retryWithAuthorization = true;
            transfer.swallowBody = true;
            return;
        }
        if (transfer.cancelled)
            return;
    }
    DeliverResponse(transfer);
}

// curl passes one header line per call, without a terminating zero. Returning anything but the
// full length makes curl abort the transfer.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user)
{
    URLTransfer& transfer = *static_cast<URLTransfer*>(user);
    size_t length = size * count;
    if (transfer.cancelled)
        return 0;
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        // A transfer can carry several header blocks, such as a 100 before the 200; starting over
        // keeps headers of the earlier one out of the later.
        transfer.response = URLResponse();
        transfer.response.isHTTP = true;
        size_t space = line.find(' ');
        // Reads the number after the first space: "HTTP/1.1 404 Not Found" gives 404.
        transfer.response.status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        transfer.inHeaders = true;
        return length;
    }
    // Trailer lines after a chunked body arrive here as well and are ignored.
    if (!transfer.inHeaders)
        return length;
    if (line.empty())
    {
        HeadersComplete(transfer);
        return transfer.cancelled ? 0 : length;
    }
    URLHeaderList& headers = transfer.response.headers;
    // A line that starts with a blank continues the value of the header before it.
    if ((line[0] == ' ' || line[0] == '\t') && !headers.empty())
    {
        headers.back().second += " " + Trim(line);
        return length;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos)
        return length;
    std::string name = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    // Repeated names join into one value: Vary lines "Accept" and "Cookie" become "Accept,
    // Cookie". A repeated Content-Length becomes "5, 5", which ParseContentLength takes as
    // unknown.
    for (auto& header : headers)
        if (EqualsIgnoringCase(header.first, name.c_str()))
        {
            header.second += ", " + value;
            return length;
        }
    headers.emplace_back(name, value);
    return length;
}

// Counts a body block against the request's limit; true (with the failure set) once it is passed.
bool PassesLimit(URLTransfer& transfer, size_t length)
{
    // A body of exactly the limit passes: with a limit of 1000, blocks of 600 and 400 are accepted
    // and one more byte fails.
    transfer.bodyBytes += int64_t(length);
    if (transfer.bodyBytes <= transfer.request.maxResponseBytes)
        return false;
    transfer.bodyTooLarge = true;
    transfer.failureText =
        "The response is larger than the limit of " + std::to_string(transfer.request.maxResponseBytes) + " bytes.";
    return true;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    URLTransfer& transfer = *static_cast<URLTransfer*>(user);
    size_t length = size * count;
    if (transfer.cancelled)
        return 0;
    // A redirect's or a challenge's body is not handed on, but it is bounded like any body: an endless
    // one would otherwise hold the transfer forever.
    if (transfer.swallowBody)
        return PassesLimit(transfer, length) ? 0 : length;
    // HTTP responses are delivered when their headers end; a file has no such moment, so its first
    // block triggers it.
    if (!transfer.responseDelivered)
    {
        DeliverResponse(transfer);
        if (transfer.cancelled)
            return 0;
    }
    // Checked before the delegate sees the block, so the block that crosses the limit is dropped
    // whole.
    if (PassesLimit(transfer, length))
        return 0;
    if (transfer.delegate)
        transfer.delegate->ConnectionDidReceiveData(*transfer.connection, reinterpret_cast<const uint8_t*>(data),
                                                    length);
    // A cancel during the call keeps the bytes just passed on and ends the transfer here.
    return transfer.cancelled ? 0 : length;
}

// curl also calls this while no data moves, so a cancelled transfer that is idle still gets
// stopped. A nonzero result aborts it.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow)
{
    URLTransfer& transfer = *static_cast<URLTransfer*>(user);
    if (transfer.cancelled)
        return 1;
    // Requests without a body have a total of 0 and report nothing, and repeated calls with the
    // same count are passed over.
    if (uploadTotal > 0 && uploadNow != transfer.lastUploadReported && transfer.delegate)
    {
        transfer.lastUploadReported = uploadNow;
        transfer.delegate->ConnectionDidSendBodyData(*transfer.connection, uploadNow, uploadTotal);
    }
    return transfer.cancelled ? 1 : 0;
}

void BuildHeaderList(URLTransfer& transfer)
{
    // curl keeps only the pointer to the list, so the list stays in the transfer and the handle
    // gets the new one at the end of this function.
    curl_slist_free_all(transfer.headerList);
    transfer.headerList = nullptr;
    for (const auto& header : transfer.request.headers)
    {
        // A refused header is left out and logged; the request is still sent without it.
        if (header.first.empty() || HasLineBreak(header.first) || HasLineBreak(header.second) ||
            header.first.find(':') != std::string::npos)
        {
            NORVO_ERROR("Refusing request header '" + header.first + "': names and values may not hold line breaks");
            continue;
        }
        // The body's own length is sent; a caller's value could only contradict it.
        if (EqualsIgnoringCase(header.first, "Content-Length"))
            continue;
        // "Name;" is curl's notation for a header with an empty value; "Name:" would tell it to
        // leave the header out.
        std::string line = header.first + (header.second.empty() ? ";" : ": " + header.second);
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    if (!transfer.authorization.empty())
        transfer.headerList = curl_slist_append(transfer.headerList, transfer.authorization.c_str());
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

// Sets every option again on each hop, since the method, body, headers and URL may have changed
// since the last one. The handle must not be in the multi handle at this point.
void ConfigureEasy(URLTransfer& transfer, const std::string& url)
{
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Lets the poll get from a finished curl handle back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Redirects are followed here, not by curl, so that each hop can be checked (see FollowRedirect).
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kIdleTimeoutSeconds);
    // Less than one byte a second for 60 seconds counts as a timeout. There is no limit on the
    // total time, so a long download may go on as long as data arrives.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // curl leaves progress calls off by default, and OnProgress would never run without this.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Any method other than POST is sent as GET. Setting HTTPGET also turns the handle back after
    // a redirect has changed a POST into a GET.
    if (transfer.request.method == "POST")
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl does not copy the body, so request.body must stay unchanged while the transfer
        // runs. The explicit size allows zero bytes in it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.request.body.data());
    }
    else
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    BuildHeaderList(transfer);
}

// May be called repeatedly; `inMulti` makes the second call do nothing. Not for use inside curl's
// callbacks, where curl refuses the removal.
void Detach(URLTransfer& transfer)
{
    if (transfer.inMulti)
    {
        curl_multi_remove_handle(State().multi, transfer.easy);
        transfer.inMulti = false;
    }
}

// The handle leaves the multi handle before it is cleaned up, as curl requires, and the header
// list goes after the handle that refers to it.
void Destroy(URLTransfer* transfer)
{
    Detach(*transfer);
    curl_easy_cleanup(transfer->easy);
    curl_slist_free_all(transfer->headerList);
    auto& transfers = State().transfers;
    transfers.erase(std::remove(transfers.begin(), transfers.end(), transfer), transfers.end());
    delete transfer;
}

std::string CurrentURL(URLTransfer& transfer)
{
    char* effective = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &effective);
    return effective ? effective : transfer.request.url;
}

// Runs the same handle again for a new hop. Removing and adding it is what makes curl start it
// anew. The redirect and failure counts and the authorization are kept, so the limits hold over
// the whole request.
void RestartAt(URLTransfer& transfer, const std::string& url)
{
    Detach(transfer);
    transfer.retryWithAuthorization = false;
    transfer.redirecting = false;
    transfer.swallowBody = false;
    transfer.inHeaders = false;
    transfer.bodyBytes = 0;
    transfer.response = URLResponse();
    ConfigureEasy(transfer, url);
    curl_multi_add_handle(State().multi, transfer.easy);
    transfer.inMulti = true;
}

// Takes one redirect hop, or says why not. A secure request never continues over plain http, and
// the script's own headers (and any answered credentials) are not handed to another server.
const char* FollowRedirect(URLTransfer& transfer, const std::string& target)
{
    // Sixteen redirects are followed; the seventeenth is refused.
    if (++transfer.redirectCount > kMaxRedirects)
        return "too many HTTP redirects";
    URLParts from, to;
    ParseURL(CurrentURL(transfer), from);
    // curl is allowed to open file URLs, so this check is what keeps a server from redirecting a
    // request to a local file.
    if (!ParseURL(target, to) || (to.scheme != "http" && to.scheme != "https"))
        return "unsupported URL";
    URLParts asked;
    ParseURL(transfer.request.url, asked);
    // Compares with the URL first asked for, which never changes, so the rule holds on every hop.
    if (asked.scheme == "https" && to.scheme != "https")
        return "unsupported URL";
    // What is cleared here stays cleared: a later hop back to the first server goes out without
    // these headers too.
    if (!SameOrigin(from, to))
    {
        transfer.request.headers.clear();
        transfer.authorization.clear();
    }
    // As browsers do: 303 always becomes a GET, 301 and 302 turn a POST into one; 307 and 308 repeat it.
    const int status = transfer.response.status;
    if (status == 303 || ((status == 301 || status == 302) && transfer.request.method == "POST"))
    {
        transfer.request.method = "GET";
        transfer.request.body.clear();
    }
    RestartAt(transfer, target);
    return nullptr;
}

// Finished and detached before the delegate hears of it, so IsRunning is already false during the
// call.
void Fail(URLTransfer& transfer, const char* description)
{
    transfer.finished = true;
    Detach(transfer);
    if (transfer.delegate)
        transfer.delegate->ConnectionDidFail(*transfer.connection, description);
}

void Complete(URLTransfer& transfer, CURLcode result)
{
    if (transfer.cancelled)
        return;
    // An answered challenge repeats the request at the URL that asked, which after redirects may
    // not be the first one.
    if (result == CURLE_OK && transfer.retryWithAuthorization)
    {
        RestartAt(transfer, CurrentURL(transfer));
        return;
    }
    char* target = nullptr;
    // With its own following turned off, curl still works out the absolute URL from Location. If
    // it has none, the redirect ends as a normal response with its body left out.
    if (result == CURLE_OK && transfer.redirecting &&
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target && *target)
    {
        // `target` points into the curl handle; the string parameter copies it before the restart
        // changes the handle.
        if (const char* refusal = FollowRedirect(transfer, target))
            Fail(transfer, refusal);
        return;
    }
    transfer.finished = true;
    Detach(transfer);
    if (result == CURLE_OK)
    {
        // Reached by an empty file, which has no body block to trigger delivery, and by a redirect
        // without a usable target.
        if (!transfer.responseDelivered)
            DeliverResponse(transfer);
        if (!transfer.cancelled && transfer.delegate)
            transfer.delegate->ConnectionDidFinishLoading(*transfer.connection);
    }
    else if (transfer.delegate)
        transfer.delegate->ConnectionDidFail(*transfer.connection, FailureDescription(result, transfer));
}
} // namespace

// The caller owns the returned connection and ends the request by deleting it. The request is
// copied; the delegate is not, so it must live until the connection is cancelled or deleted.
// Nothing is sent to the delegate before a poll.
URLConnection* URLConnection::Start(const URLRequest& request, URLConnectionDelegate* delegate)
{
    LoadingState& state = State();
    // The curl library and the multi handle are set up by the first request and shared by all
    // later ones.
    if (!state.multi)
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        state.multi = curl_multi_init();
    }
    auto* transfer = new URLTransfer();
    transfer->easy = curl_easy_init();
    transfer->delegate = delegate;
    transfer->request = request;
    auto* connection = new URLConnection(transfer);
    transfer->connection = connection;
    ConfigureEasy(*transfer, request.url);
    curl_multi_add_handle(state.multi, transfer->easy);
    transfer->inMulti = true;
    state.transfers.push_back(transfer);
    return connection;
}

// Safe order matters here: Cancel drops the delegate first, so no later callback uses the
// connection pointer that is cleared next.
URLConnection::~URLConnection()
{
    Cancel();
    m_Transfer->connection = nullptr;
    m_Transfer->ownerGone = true;
    // Inside a poll the transfer may be in one of curl's calls; the poll frees it afterwards.
    if (!State().polling)
        Destroy(m_Transfer);
}

void URLConnection::Cancel()
{
    m_Transfer->cancelled = true;
    m_Transfer->delegate = nullptr;
    // Within a poll the handle stays where it is, and the sweep at the poll's end detaches it.
    if (!State().polling)
        Detach(*m_Transfer);
}

bool URLConnection::IsRunning() const
{
    return !m_Transfer->cancelled && !m_Transfer->finished;
}

void URLLoadingPoll()
{
    LoadingState& state = State();
    // A delegate that polls from inside its own callback returns here at once.
    if (!state.multi || state.transfers.empty() || state.polling)
        return;
    state.polling = true;
    int running = 0;
    // Header, body and progress callbacks, and so most delegate calls, run inside this call.
    curl_multi_perform(state.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(state.multi, &queued))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The result is passed on by value, since the message is no longer valid once Complete
        // takes the handle out of the multi handle.
        URLTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer)
            Complete(*transfer, message->data.result);
    }
    state.polling = false;
    // Destroy erases from state.transfers, so the loop runs over a copy.
    std::vector<URLTransfer*> sweep = state.transfers;
    for (URLTransfer* transfer : sweep)
    {
        // A cancelled transfer whose connection still exists is only detached; its memory waits
        // for the connection's destructor.
        if (transfer->cancelled)
            Detach(*transfer);
        if (transfer->ownerGone)
            Destroy(transfer);
    }
}

// Counts by the flags, not by the list's length, because finished and cancelled transfers stay
// listed until their connection is deleted.
int GetRunningURLConnectionCount()
{
    int count = 0;
    for (URLTransfer* transfer : State().transfers)
        count += (!transfer->cancelled && !transfer->finished) ? 1 : 0;
    return count;
}
