#include "Libraries/Nimbex/NimbexCloud.h"

#include <memory>

#include "Platform/LocalCloud/LocalCloud.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"

namespace
{
const char kManagerObject[] = "NimbexManager";
const char kContainerFolder[] = "/LocalCloud";

std::unique_ptr<LocalCloud> s_Cloud;

void PostToManager(const char* method, const std::string& text)
{
    SendPluginMessage(kManagerObject, method, text.c_str());
}
} // namespace

LocalCloud& GetNimbexCloud()
{
    if (!s_Cloud)
    {
        std::string library;
        GetLibraryDirectory(library);
        InstallNimbexCloud(library + kContainerFolder);
    }
    return *s_Cloud;
}

void InstallNimbexCloud(const std::string& container)
{
    s_Cloud.reset();
    LocalCloud::Setup setup;
    setup.container = container;
    setup.post = &PostToManager;
    s_Cloud.reset(new LocalCloud(setup));
}

void ResetNimbexCloud()
{
    s_Cloud.reset();
}
