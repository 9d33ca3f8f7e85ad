/*
 * Puts a collection of unused assets in the loading queue and runs it on the main thread while the
 * loading thread is held, so no other operation loads meanwhile.
 */
#include "Runtime/Player/Loading/UnloadUnusedAssetsOperation.h"

#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Resources/CollectUnusedAssets.h"

UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::Create()
{
    auto* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    CollectUnusedAssets(true);
    Finish();
}
