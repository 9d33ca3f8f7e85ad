#include "Libraries/Nimbex/NimbexCloud.h"

#include <atomic>
#include <cstring>
#include <memory>

#include "Platform/LocalCloud/LocalCloud.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"

namespace
{
const char kManagerObject[] = "NimbexManager";
const char kContainerFolder[] = "/LocalCloud";

std::unique_ptr<LocalCloud> s_Cloud;

// Read on the cloud's worker, written on the main thread.
std::atomic<NimbexTextCallback> s_Callbacks[kNimbexReportCount];

const char* const kReportMethods[kNimbexReportCount] = {
    "DocumentStateDidChange", "DocumentStatusDidChange",          "DocumentProgressDidChange",
    "FileDidChange",          "KeyValueStoreDidChangeExternally",
};

NimbexTextCallback CallbackFor(const char* method)
{
    for (int report = 0; report < kNimbexReportCount; ++report)
        if (std::strcmp(method, kReportMethods[report]) == 0)
            return s_Callbacks[report].load();
    return nullptr;
}

void PostToManager(const char* method, const std::string& text)
{
    if (NimbexTextCallback callback = CallbackFor(method))
        SendPluginCallback(callback, text.c_str());
    else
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
    for (std::atomic<NimbexTextCallback>& callback : s_Callbacks)
        callback.store(nullptr);
}

void DrainNimbexCloud()
{
    if (s_Cloud)
        s_Cloud->Drain();
}

void SetNimbexCallback(NimbexReport report, NimbexTextCallback callback)
{
    if (report >= 0 && report < kNimbexReportCount)
        s_Callbacks[report].store(callback);
}
