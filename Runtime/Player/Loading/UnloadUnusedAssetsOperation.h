#pragma once
// Runs the unused-asset collector at its turn in the loading queue: after every load queued before it
// with equal or higher priority.
#include "Runtime/Player/Loading/PreloadManagerOperation.h"

class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
  public:
    // Queued; the one reference returned is the caller's.
    static UnloadUnusedAssetsOperation* Create();

    void Perform() override {}
    void IntegrateMainThread() override;
    bool IsReadyToIntegrate() override { return true; }

  protected:
    UnloadUnusedAssetsOperation() = default;
    ~UnloadUnusedAssetsOperation() override = default;
};
