#pragma once
// Which sensitive devices (web camera, microphone) the user has allowed the game to use, the pending
// authorization request, and the on-screen dialog that asks. Nothing is granted at start: modes are
// granted only by an answer to a request (the platform's permission prompt or the dialog), delivered
// through ReplyToRequest. Main thread only.
//
// The operation handed to scripts and the dialog game object belong to higher libraries; they are
// reached through UserAuthorizationHooks, which the player fills in at start-up.
class AsyncOperation;
class MonoBehaviour;

enum UserAuthorizationMode
{
    kUserAuthorizationWebCam = 1,
    kUserAuthorizationMicrophone = 2,
};

struct UserAuthorizationHooks
{
    // Runs the operation's completion callbacks, then releases the reference the record held.
    void (*completeOperation)(AsyncOperation* operation) = nullptr;
    // Starts the platform's permission prompt for the modes; its answer arrives through ReplyToRequest.
    void (*startPlatformRequest)(int modes) = nullptr;
    // Creates the active dialog game object ("Transform", "UserAuthorizationDialog", hide flags 1) and
    // answers its instance id (0 on failure).
    int (*createDialog)() = nullptr;
    bool (*dialogExists)(int instanceID) = nullptr;
    // Through the engine's checked destroy.
    void (*destroyDialog)(int instanceID) = nullptr;
    // The dialog's first script component (class id 114), or null.
    MonoBehaviour* (*getDialogScript)(int instanceID) = nullptr;
};
void SetUserAuthorizationHooks(const UserAuthorizationHooks& hooks);
const UserAuthorizationHooks& GetUserAuthorizationHooks();

class UserAuthorizationManager
{
  public:
    UserAuthorizationManager() = default;
    UserAuthorizationManager(const UserAuthorizationManager&) = delete;
    UserAuthorizationManager& operator=(const UserAuthorizationManager&) = delete;

    // Records the request and starts the platform's prompt; modes the user allowed with "remember" are
    // granted at once without asking again. The record takes over the caller's reference to `operation`
    // (may be null). A second request while one is pending is refused (false) and the caller keeps its
    // reference.
    bool RequestAuthorization(int modes, AsyncOperation* operation);
    // The answer to the pending request: true grants the pending modes, and with `remember` later
    // requests for them are granted without asking. Either way nothing stays pending and the pending
    // operation completes.
    void ReplyToRequest(bool granted, bool remember = false);

    // True when every bit of `modes` is granted.
    bool HasAuthorization(int modes) const { return (m_GrantedModes & modes) == modes; }
    int GetGrantedModes() const { return m_GrantedModes; }
    int GetPendingModes() const { return m_PendingModes; }

    // Back to the start: a pending request is denied (its operation completes), nothing stays granted or
    // remembered, and the dialog's game object is forgotten (its owner destroys it with the scene).
    void Reset();

    // Asked on every GUI event: shows the dialog while a request is pending and removes it otherwise.
    MonoBehaviour* GetAuthorizationDialog();

  private:
    int m_GrantedModes = 0;
    int m_RememberedModes = 0;
    int m_PendingModes = 0;
    AsyncOperation* m_PendingOperation = nullptr;
    int m_DialogInstanceID = 0;
};

// The process-wide record.
UserAuthorizationManager& GetUserAuthorizationManager();
