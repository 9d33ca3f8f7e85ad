#include "Classes/WebRequestsInstall.h"

#include "Classes/Norvo/Web/WWWConnectionClasses.h"
#include "Classes/Norvo/Web/iPhoneWWW.h"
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
