/*
 * Turns the two class-name settings into a delegate and a platform request, then starts the
 * transfer that joins them. GET and POST share one path: the delegate is made first, because it
 * takes the credentials out of the URL and the request is built from what is left, and the
 * connection started last is handed back to the delegate. Registered classes sit in two name
 * tables that are asked after the built-in names. The delegate's class is looked up for each
 * transfer, the builder once and then kept.
 */
#include "Classes/Norvo/Web/WWWConnectionClasses.h"

#include <map>

#include "Classes/Norvo/Web/WWWConnection.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/StringUtility.h"

namespace
{
const char kBaseDelegateName[] = "NorvoWWWConnectionDelegate";
const char kDefaultProviderName[] = "NorvoWWWRequestDefaultProvider";

NorvoWWWConnectionDelegate* MakeBaseDelegate(const std::string& url, NorvoWWWRequestEvents* request)
{
    return new NorvoWWWConnectionDelegate(url, request);
}

const NorvoWWWRequestDefaultProvider s_DefaultProvider;

// The table is a local static, built at first use, so a registration that runs during another
// file's static initialization finds it ready.
std::map<std::string, WWWDelegateFactory>& DelegateClasses()
{
    static std::map<std::string, WWWDelegateFactory> classes;
    return classes;
}

std::map<std::string, const NorvoWWWRequestProvider*>& ProviderClasses()
{
    static std::map<std::string, const NorvoWWWRequestProvider*> classes;
    return classes;
}

const NorvoWWWRequestProvider* s_KeptProvider = nullptr;

// The built-in name is compared before the table, so a factory registered under that name is not
// reached. An unknown name gives null, and the caller chooses the fallback.
WWWDelegateFactory FindDelegateClass(const std::string& name)
{
    if (name == kBaseDelegateName)
        return &MakeBaseDelegate;
    auto found = DelegateClasses().find(name);
    return found == DelegateClasses().end() ? nullptr : found->second;
}

const NorvoWWWRequestProvider* FindProviderClass(const std::string& name)
{
    if (name == kDefaultProviderName)
        return &s_DefaultProvider;
    auto found = ProviderClasses().find(name);
    return found == ProviderClasses().end() ? nullptr : found->second;
}

NorvoWWWConnectionDelegate* StartConnection(NorvoWWWRequestEvents* request, const WWWHeaders& headers, const char* url,
                                            const char* method, const void* data, int length)
{
    // A null url is turned into empty text, since a std::string cannot be made from a null
    // pointer.
    NorvoWWWConnectionDelegate* delegate = NewWWWDelegateWithURL(url ? url : "", request);
    URLRequest platformRequest = NewWWWRequestForHTTPMethod(method, delegate->GetURL(), headers);
    // Null data leaves the builder's request as it came. Non-null data with length 0 still clears
    // the body and the old length header, and adds no new one.
    if (data)
    {
        // The body's own length replaces any the headers or the builder gave.
        URLHeaderList& sent = platformRequest.headers;
        // Erasing returns the iterator of the next header, so the loop steps on by itself only
        // when nothing was erased. Names are compared in lower case, so "CONTENT-LENGTH" goes too.
        for (auto it = sent.begin(); it != sent.end();)
            it = ToLowerAscii(it->first) == "content-length" ? sent.erase(it) : it + 1;
        platformRequest.body.clear();
        if (length > 0)
        {
            platformRequest.body.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
            sent.emplace_back("Content-Length", std::to_string(length));
        }
    }
    delegate->SetConnection(URLConnection::Start(platformRequest, delegate));
    return delegate;
}
} // namespace

std::string WWWDelegateClassName = kBaseDelegateName;
std::string WWWRequestProviderClassName = kDefaultProviderName;

URLRequest NorvoWWWRequestDefaultProvider::AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                                     const WWWHeaders& headers) const
{
    URLRequest request;
    request.method = method;
    request.url = url;
    for (const auto& header : headers)
        request.headers.emplace_back(header.first, header.second);
    return request;
}

// A null factory takes the name out of the table; doing so for a name that is not there changes
// nothing.
void RegisterWWWDelegateClass(const std::string& name, WWWDelegateFactory factory)
{
    if (factory)
        DelegateClasses()[name] = factory;
    else
        DelegateClasses().erase(name);
}

void RegisterWWWRequestProviderClass(const std::string& name, const NorvoWWWRequestProvider* provider)
{
    if (provider)
        ProviderClasses()[name] = provider;
    else
        ProviderClasses().erase(name);
}

NorvoWWWConnectionDelegate* NewWWWDelegateWithURL(const std::string& url, NorvoWWWRequestEvents* request)
{
    WWWDelegateFactory factory = FindDelegateClass(WWWDelegateClassName);
    if (!factory)
    {
        NORVO_ERROR("You MUST subclass NorvoWWWConnectionDelegate");
        factory = &MakeBaseDelegate;
    }
    NorvoWWWConnectionDelegate* delegate = factory(url, request);
    // A factory may return null; the base delegate then stands in, so StartConnection can use the
    // result unchecked.
    return delegate ? delegate : MakeBaseDelegate(url, request);
}

URLRequest NewWWWRequestForHTTPMethod(const std::string& method, const std::string& url, const WWWHeaders& headers)
{
    if (!s_KeptProvider)
    {
        s_KeptProvider = FindProviderClass(WWWRequestProviderClassName);
        if (!s_KeptProvider)
        {
            NORVO_ERROR("You MUST implement NorvoWWWRequestProvider protocol");
            // The fallback is kept like a builder that was found, so a wrong name is reported once
            // and not at each request.
            s_KeptProvider = &s_DefaultProvider;
        }
    }
    return s_KeptProvider->AllocRequestForHTTPMethod(method, url, headers);
}

// The kept builder goes together with the tables: it is not owned, and a pointer left here could
// outlive the builder. The next request reads the name setting again.
void ResetWWWConnectionClasses()
{
    DelegateClasses().clear();
    ProviderClasses().clear();
    s_KeptProvider = nullptr;
    WWWDelegateClassName = kBaseDelegateName;
    WWWRequestProviderClassName = kDefaultProviderName;
}

NorvoWWWConnectionDelegate* NorvoWWWStartGet(NorvoWWWRequestEvents* request, const WWWHeaders& headers, const char* url)
{
    return StartConnection(request, headers, url, "GET", nullptr, 0);
}

NorvoWWWConnectionDelegate* NorvoWWWStartPost(NorvoWWWRequestEvents* request, const WWWHeaders& headers,
                                              const char* url, const void* data, int length)
{
    return StartConnection(request, headers, url, "POST", data, length);
}
