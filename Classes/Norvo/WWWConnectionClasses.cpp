/*
 * Turns two global class names into the delegate factory and the request provider that web
 * requests use. Built-in names are matched first, others are looked up in maps filled by the
 * register functions, and a name that finds nothing logs an error and falls back to the built-in
 * choice. The delegate's name is looked up for each new delegate, whereas the provider is looked
 * up once and kept until ResetWWWConnectionClasses.
 */
#include "Classes/Norvo/WWWConnectionClasses.h"

#include <map>

#include "Classes/Norvo/WWWConnection.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
const char kBaseDelegateName[] = "NorvoWWWConnectionDelegate";
const char kDefaultProviderName[] = "NorvoWWWRequestDefaultProvider";

NorvoWWWConnectionDelegate* MakeBaseDelegate(const std::string& url, iPhoneWWW* request)
{
    return new NorvoWWWConnectionDelegate(url, request);
}

const NorvoWWWRequestDefaultProvider s_DefaultProvider;

// The map is a local static, built on first use, so static constructors in other source files can
// register classes whatever the initialisation order.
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

// Null until the first request is built. Not owned.
const NorvoWWWRequestProvider* s_KeptProvider = nullptr;

WWWDelegateFactory FindDelegateClass(const std::string& name)
{
    // Tested before the map, so a factory registered under the built-in name is not picked.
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

void RegisterWWWDelegateClass(const std::string& name, WWWDelegateFactory factory)
{
    // Registering a name again replaces its factory; a null factory removes the name.
    if (factory)
        DelegateClasses()[name] = factory;
    else
        DelegateClasses().erase(name);
}

// Only the pointer is stored, so the provider must outlive its use. Removing a name does not undo
// a choice already kept in s_KeptProvider.
void RegisterWWWRequestProviderClass(const std::string& name, const NorvoWWWRequestProvider* provider)
{
    if (provider)
        ProviderClasses()[name] = provider;
    else
        ProviderClasses().erase(name);
}

NorvoWWWConnectionDelegate* NewWWWDelegateWithURL(const std::string& url, iPhoneWWW* request)
{
    WWWDelegateFactory factory = FindDelegateClass(WWWDelegateClassName);
    if (!factory)
    {
        NORVO_ERROR("You MUST subclass NorvoWWWConnectionDelegate");
        factory = &MakeBaseDelegate;
    }
    NorvoWWWConnectionDelegate* delegate = factory(url, request);
    // A factory may decline by returning null; the base delegate then takes over, so callers get a
    // delegate either way.
    return delegate ? delegate : MakeBaseDelegate(url, request);
}

URLRequest NewWWWRequestForHTTPMethod(const std::string& method, const std::string& url, const WWWHeaders& headers)
{
    // A change to WWWRequestProviderClassName after the first request has no effect until the
    // reset, since the name is read only while nothing is kept.
    if (!s_KeptProvider)
    {
        s_KeptProvider = FindProviderClass(WWWRequestProviderClassName);
        if (!s_KeptProvider)
        {
            NORVO_ERROR("You MUST implement NorvoWWWRequestProvider protocol");
            s_KeptProvider = &s_DefaultProvider;
        }
    }
    return s_KeptProvider->AllocRequestForHTTPMethod(method, url, headers);
}

void ResetWWWConnectionClasses()
{
    DelegateClasses().clear();
    ProviderClasses().clear();
    s_KeptProvider = nullptr;
    WWWDelegateClassName = kBaseDelegateName;
    WWWRequestProviderClassName = kDefaultProviderName;
}
