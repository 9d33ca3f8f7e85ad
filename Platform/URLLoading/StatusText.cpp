/*
 * Gives a short English phrase for an HTTP status code. A table of exact codes is searched first,
 * and a code without an entry gets the general phrase of its hundred.
 */
#include "Platform/URLLoading/URLConnection.h"

namespace
{
struct StatusText
{
    int status;
    const char* text;
};

// The platform's own wording, lower case as it gives it.
const StatusText kStatusTexts[] = {
    {100, "continue"},
    {101, "switching protocols"},
    {200, "no error"},
    {201, "created"},
    {202, "accepted"},
    {203, "non-authoritative information"},
    {204, "no content"},
    {205, "reset content"},
    {206, "partial content"},
    {300, "multiple choices"},
    {301, "moved permanently"},
    {302, "found"},
    {303, "see other"},
    {304, "not modified"},
    {305, "needs proxy"},
    {307, "temporarily redirected"},
    {308, "permanent redirect"},
    {400, "bad request"},
    {401, "unauthorized"},
    {402, "payment required"},
    {403, "forbidden"},
    {404, "not found"},
    {405, "method not allowed"},
    {406, "unacceptable"},
    {407, "proxy authentication required"},
    {408, "request timed out"},
    {409, "conflict"},
    {410, "no longer exists"},
    {411, "length required"},
    {412, "precondition failed"},
    {413, "request too large"},
    {414, "requested URL too long"},
    {415, "unsupported media type"},
    {416, "requested range not satisfiable"},
    {417, "expectation failed"},
    {500, "internal server error"},
    {501, "unimplemented"},
    {502, "bad gateway"},
    {503, "service unavailable"},
    {504, "gateway timed out"},
    {505, "unsupported version"},
};
} // namespace

// The result points to a string literal, so it stays valid and the caller must not free it. It is
// never null.
const char* LocalizedStringForStatusCode(int status)
{
    for (const StatusText& entry : kStatusTexts)
        if (entry.status == status)
            return entry.text;
    // The ranges below see only codes the table lacks: 299 gives "success", 306 "redirected" and
    // 418 "client error".
    if (status >= 100 && status < 200)
        return "informational";
    if (status >= 200 && status < 300)
        return "success";
    if (status >= 300 && status < 400)
        return "redirected";
    if (status >= 400 && status < 500)
        return "client error";
    if (status >= 500 && status < 600)
        return "server error";
    // Codes outside 100 to 599 end here, including 0, which a status line without a number leaves
    // behind.
    return "server error";
}
