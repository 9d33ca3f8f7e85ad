#include "Classes/WebRequestsInstall.h"

#include "Classes/Norvo/WWWConnectionClasses.h"
#include "Classes/Norvo/iPhoneWWW.h"
#include "Runtime/Player/WWW/WWW.h"

void InstallWebRequests()
{
    GetWebRequestServices().createPlatformRequest = &CreatePlatformWebRequest;
}

void ResetWebRequests()
{
    GetWebRequestServices() = WebRequestServices();
    ResetWWWConnectionClasses();
}
