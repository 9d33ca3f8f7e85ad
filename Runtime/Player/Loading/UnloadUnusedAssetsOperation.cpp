#include "Runtime/Player/Loading/UnloadUnusedAssetsOperation.h"

#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Services/LoadingServices.h"

UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::Create()
{
    auto* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    if (GetLoadingServices().collectUnusedAssets)
        GetLoadingServices().collectUnusedAssets(true);
    Finish();
}
