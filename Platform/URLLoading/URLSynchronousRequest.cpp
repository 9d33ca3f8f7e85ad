/*
 * Runs a request to its end on the calling thread and hands back the response, its body or an
 * error text. The public function checks the headers, then loops over redirect hops; each hop is a
 * fresh curl handle whose callbacks fill a transfer record that is reset before the next hop. The
 * loop, not curl, decides whether a redirect is followed and what is sent along. An empty failure
 * text means success throughout, so it is tested after each step.
 */
#include "Platform/URLLoading/URLSynchronousRequest.h"

#include "Platform/URLLoading/URLParts.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <strings.h>

// Named: the library builds as one unit with the polled transfers, whose helpers share these names.
namespace SynchronousSend
{
const long kMaxRedirects = 16;
const long kIdleTimeoutSeconds = 60;

// What the curl callbacks collect during one hop; curl hands them its address as their user
// pointer.
struct SynchronousTransfer
{
    URLResponse response;
    std::vector<uint8_t> data;
    int64_t maxBytes = 0;
    // Remembers why the body callback stopped, because curl itself reports just a general write
    // error.
    bool tooLarge = false;
};

std::string Trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Each status line starts the headers afresh, so only the last response of a redirect chain is kept.
size_t OnHeaderLine(char* bytes, size_t size, size_t count, void* user)
{
    SynchronousTransfer& transfer = *static_cast<SynchronousTransfer*>(user);
    const std::string line(bytes, size * count);
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        transfer.response.headers.clear();
        transfer.response.isHTTP = true;
        // "HTTP/1.1 302 Found" has its first space at index 8, and atoi reads 302 from what
        // follows, stopping at the next space.
        const size_t space = line.find(' ');
        transfer.response.status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        // An interim response such as 100 Continue also has a status line, so one hop can pass
        // here more than once.
        transfer.data.clear();
        return size * count;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return size * count;
    const std::string name = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    for (auto& header : transfer.response.headers)
        if (header.first == name)
        {
            header.second += ", " + value;
            return size * count;
        }
    transfer.response.headers.emplace_back(name, value);
    return size * count;
}

size_t OnBody(char* bytes, size_t size, size_t count, void* user)
{
    SynchronousTransfer& transfer = *static_cast<SynchronousTransfer*>(user);
    const size_t length = size * count;
    // The test comes before the insert, so the stored body never exceeds the limit; a body of
    // exactly maxBytes is accepted.
    if (static_cast<int64_t>(transfer.data.size() + length) > transfer.maxBytes)
    {
        transfer.tooLarge = true;
        // Returning fewer bytes than were offered makes curl abort the transfer.
        return 0;
    }
    transfer.data.insert(transfer.data.end(), bytes, bytes + length);
    return length;
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// Only digits count: a signed, empty or overflowing length is no length.
int64_t ParseContentLength(const std::string& text)
{
    // Eighteen digits always fit in int64_t, so the loop below cannot overflow. A repeated header
    // joined as "5, 5" fails at the comma and gives -1.
    if (text.empty() || text.size() > 18)
        return -1;
    int64_t value = 0;
    for (char c : text)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace SynchronousSend

namespace SynchronousSend
{
// One transfer of the request to url; the redirect's target, when it answered with one, in redirect.
bool SendOnce(const URLRequest& request, const std::string& url, curl_slist* headers, SynchronousTransfer& transfer,
              std::string& redirect, std::string& failure)
{
    CURL* easy = curl_easy_init();
    if (!easy)
    {
        failure = "the transfer could not be made";
        return false;
    }
    // curl writes into this buffer during the transfer, so it has to live as long as the handle
    // does. It starts out empty so that an unwritten message can be recognised below.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps curl from using signals for its timeouts, which matters when other threads are
    // running.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Redirects are taken here hop by hop, so each hop's target can be judged before it is asked.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kIdleTimeoutSeconds);
    // Fewer than 1 byte per second for 60 seconds ends the transfer. A slow but moving download
    // has no total time limit.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (request.method == "POST")
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes. curl does not copy the data given by
        // CURLOPT_POSTFIELDS, so request.body must stay unchanged until the transfer is over.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    // Blocks until the hop is done; both callbacks run inside this call.
    const CURLcode result = curl_easy_perform(easy);
    // This string and the redirect target belong to the handle, so both are copied before the
    // cleanup.
    char* effectiveURL = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effectiveURL);
    transfer.response.url = effectiveURL ? effectiveURL : url;
    char* target = nullptr;
    redirect.clear();
    if (result == CURLE_OK && transfer.response.status >= 300 && transfer.response.status < 400 &&
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
        redirect = target;
    curl_easy_cleanup(easy);
    // Tested ahead of the curl result, which is also an error in this case, so that the caller
    // gets the specific reason.
    if (transfer.tooLarge)
        failure = "the response is larger than the request allows";
    else if (result != CURLE_OK)
        failure = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
    return failure.empty();
}
} // namespace SynchronousSend

using SynchronousSend::SynchronousTransfer;

// Returns true for any completed response, including statuses such as 404. Each output pointer may
// be null; on failure only error is written, on success only response and data.
bool URLSendSynchronousRequest(const URLRequest& request, URLResponse* response, std::vector<uint8_t>* data,
                               std::string* error)
{
    static std::once_flag s_GlobalInit;
    // Global setup has to happen once before any handle is made, even when several threads send
    // their first request together.
    std::call_once(s_GlobalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto fail = [error](const std::string& text)
    {
        if (error)
            *error = text;
        return false;
    };
    curl_slist* headers = nullptr;
    for (const auto& header : request.headers)
    {
        if (SynchronousSend::HasLineBreak(header.first) || SynchronousSend::HasLineBreak(header.second))
        {
            // Frees the lines appended before the refused one; past this loop the list is freed
            // after the last hop.
            curl_slist_free_all(headers);
            return fail("a request header holds a line break");
        }
        headers = curl_slist_append(headers, (header.first + ": " + header.second).c_str());
    }
    URLParts asked;
    ParseURL(request.url, asked);
    // A copy, because a redirect may change the method and drop the body while the caller's
    // request is const.
    URLRequest hop = request;
    std::string url = request.url;
    // Once cleared it stays cleared, even if a later hop leads back to the first server.
    bool sendHeaders = true;
    SynchronousTransfer transfer;
    std::string failure;
    for (long hops = 0;; ++hops)
    {
        // Each hop's body is bounded on its own: a redirect's body counts like the final one.
        transfer = SynchronousTransfer();
        // Must follow the reset above: the default of 0 would refuse any body that is not empty.
        transfer.maxBytes = request.maxResponseBytes;
        std::string redirect;
        if (!SynchronousSend::SendOnce(hop, url, sendHeaders ? headers : nullptr, transfer, redirect, failure))
            break;
        if (redirect.empty())
            break;
        URLParts from, to;
        ParseURL(url, from);
        // With a limit of 16, the sixteenth redirect has hops at 15 and is followed; the
        // seventeenth fails.
        if (hops + 1 > SynchronousSend::kMaxRedirects)
            failure = "too many HTTP redirects";
        // A secure request never continues over plain http.
        else if (!ParseURL(redirect, to) || (to.scheme != "http" && to.scheme != "https") ||
                 (asked.scheme == "https" && to.scheme != "https"))
            failure = "unsupported URL";
        if (!failure.empty())
            break;
        // The script's own headers are not handed to another server.
        if (!SameOrigin(from, to))
            sendHeaders = false;
        // As browsers do: 303 always becomes a GET, 301 and 302 turn a POST into one; 307 and 308 repeat it.
        const int status = transfer.response.status;
        if (status == 303 || ((status == 301 || status == 302) && hop.method == "POST"))
        {
            hop.method = "GET";
            hop.body.clear();
        }
        url = redirect;
    }
    curl_slist_free_all(headers);
    if (!failure.empty())
        return fail(failure);
    for (const auto& header : transfer.response.headers)
        if (header.first.size() == 14 && strncasecmp(header.first.c_str(), "Content-Length", 14) == 0)
            transfer.response.expectedContentLength = SynchronousSend::ParseContentLength(header.second);
    if (response)
        *response = transfer.response;
    // The swap hands over the body without copying it; whatever the caller's vector held before is
    // discarded with the transfer.
    if (data)
        data->swap(transfer.data);
    return true;
}
