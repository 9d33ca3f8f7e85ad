#pragma once
// The operation a script gets from Application.RequestUserAuthorization: done once the user (the
// platform's prompt, the dialog or a script's reply) has answered. The authorization manager holds
// one reference until it completes the request through CompleteUserAuthorizationOperation. Main
// thread.
#include <atomic>

#include "Runtime/Player/Async/AsyncOperation.h"

class UserAuthorizationOperation : public AsyncOperation
{
  public:
    bool IsDone() override { return m_Done.load(); }
    float GetProgress() override { return m_Done.load() ? 1.0f : 0.0f; }
    void MarkDone() { m_Done.store(true); }

  protected:
    ~UserAuthorizationOperation() override = default;

  private:
    std::atomic<bool> m_Done{false};
};

// The manager's completion hook: marks the operation done, runs its callback, drops the manager's
// reference. The assembly point installs it.
void CompleteUserAuthorizationOperation(AsyncOperation* operation);
