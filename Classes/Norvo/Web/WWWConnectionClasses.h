#pragma once
// The web-request delegate class and the request builder are chosen by name, through the two settings
// below, so a subclass of the delegate or another builder can take their place. A class is known by
// the name it was registered under; the base delegate and the default builder are always known.
//
//   RegisterWWWDelegateClass("SignedDelegate", &MakeSignedDelegate);
//   WWWDelegateClassName = "SignedDelegate"; // read each time a delegate is made
//
// Main thread.
#include <string>

#include "Platform/URLLoading/URLConnection.h"
#include "Runtime/Player/WWW/WWW.h"

class NorvoWWWRequestEvents;
class NorvoWWWConnectionDelegate;

// Builds the platform request of one transfer.
class NorvoWWWRequestProvider
{
  public:
    virtual ~NorvoWWWRequestProvider() = default;
    virtual URLRequest AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                 const WWWHeaders& headers) const = 0;
};

// The URL, the method and every header of the dictionary; the platform's time-out and cache policy.
class NorvoWWWRequestDefaultProvider : public NorvoWWWRequestProvider
{
  public:
    URLRequest AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                         const WWWHeaders& headers) const override;
};

// Read each time a delegate is made.
extern std::string WWWDelegateClassName;
// Read at the first request only; the builder found is kept until ResetWWWConnectionClasses.
extern std::string WWWRequestProviderClassName;

typedef NorvoWWWConnectionDelegate* (*WWWDelegateFactory)(const std::string& url, NorvoWWWRequestEvents* request);

// A delegate subclass under its name; a later registration of the name replaces the earlier one.
void RegisterWWWDelegateClass(const std::string& name, WWWDelegateFactory factory);
// A request builder under its name; the builder is not owned and must outlive its use.
void RegisterWWWRequestProviderClass(const std::string& name, const NorvoWWWRequestProvider* provider);

// A new delegate of the class WWWDelegateClassName names. A name that is no delegate class is a
// programming error: it is reported and the base delegate is made instead.
NorvoWWWConnectionDelegate* NewWWWDelegateWithURL(const std::string& url, NorvoWWWRequestEvents* request);
// A new request from the builder WWWRequestProviderClassName named at the first request; a name that is
// no builder is reported and the default builder is kept instead.
URLRequest NewWWWRequestForHTTPMethod(const std::string& method, const std::string& url, const WWWHeaders& headers);

// Forgets registered classes and the kept builder, and restores both settings.
void ResetWWWConnectionClasses();

// A transfer for the request, on a delegate of the chosen class with a request of the chosen builder.
NorvoWWWConnectionDelegate* NorvoWWWStartGet(NorvoWWWRequestEvents* request, const WWWHeaders& headers,
                                             const char* url);
// "Content-Length" is the body's length whatever the headers say.
NorvoWWWConnectionDelegate* NorvoWWWStartPost(NorvoWWWRequestEvents* request, const WWWHeaders& headers,
                                              const char* url, const void* data, int length);
