#pragma once
// An operation that is done when made (progress 1): the answer of requests whose work the binding has
// already done. Starts with the creator's one reference, like every operation.
#include "Runtime/Player/Async/AsyncOperation.h"

class CompletedAsyncOperation : public AsyncOperation
{
  public:
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }

  protected:
    ~CompletedAsyncOperation() override = default;
};
