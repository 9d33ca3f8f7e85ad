/*
 * Holds one authorization request at a time and turns its answer into granted and remembered mode
 * bits. A request is either answered on the spot from the remembered bits or passed to the
 * platform hook; the answer comes in through ReplyToRequest, which clears the pending state before
 * it completes the operation. The dialog is polled separately and follows the pending modes.
 */
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"

#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
UserAuthorizationHooks s_Hooks;
}

void SetUserAuthorizationHooks(const UserAuthorizationHooks& hooks)
{
    s_Hooks = hooks;
}

const UserAuthorizationHooks& GetUserAuthorizationHooks()
{
    return s_Hooks;
}

bool UserAuthorizationManager::RequestAuthorization(int modes, AsyncOperation* operation)
{
    // Either field marks a pending request, since a request may come without an operation or with
    // zero modes.
    if (m_PendingModes != 0 || m_PendingOperation)
    {
        NORVO_WARNING("A user authorization request is already pending.");
        return false;
    }
    m_PendingModes = modes;
    m_PendingOperation = operation;
    // The prompt is skipped only when every requested bit is remembered: with 1 remembered, a
    // request for 3 leaves bit 2 over and still asks.
    if (modes != 0 && (modes & ~m_RememberedModes) == 0)
    {
        ReplyToRequest(true);
        return true;
    }
    // The platform may answer at once, from inside this call.
    if (s_Hooks.startPlatformRequest)
        s_Hooks.startPlatformRequest(modes);
    return true;
}

void UserAuthorizationManager::ReplyToRequest(bool granted, bool remember)
{
    if (granted)
        m_GrantedModes |= m_PendingModes;
    if (granted && remember)
        m_RememberedModes |= m_PendingModes;
    m_PendingModes = 0;
    // Cleared before completing: a completion callback may start the next request.
    AsyncOperation* operation = m_PendingOperation;
    m_PendingOperation = nullptr;
    if (operation && s_Hooks.completeOperation)
        s_Hooks.completeOperation(operation);
}

void UserAuthorizationManager::Reset()
{
    // Denying comes first so that the waiting operation still completes; the bits are wiped
    // afterwards.
    if (m_PendingModes != 0 || m_PendingOperation)
        ReplyToRequest(false);
    m_GrantedModes = 0;
    m_RememberedModes = 0;
    m_DialogInstanceID = 0;
}

MonoBehaviour* UserAuthorizationManager::GetAuthorizationDialog()
{
    bool dialogAlive = m_DialogInstanceID != 0 && s_Hooks.dialogExists && s_Hooks.dialogExists(m_DialogInstanceID);
    if (m_PendingModes == 0)
    {
        if (dialogAlive && s_Hooks.destroyDialog)
            s_Hooks.destroyDialog(m_DialogInstanceID);
        m_DialogInstanceID = 0;
        return nullptr;
    }
    if (!dialogAlive)
    {
        m_DialogInstanceID = s_Hooks.createDialog ? s_Hooks.createDialog() : 0;
        if (m_DialogInstanceID == 0)
            return nullptr;
    }
    return s_Hooks.getDialogScript ? s_Hooks.getDialogScript(m_DialogInstanceID) : nullptr;
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager s_Manager;
    return s_Manager;
}
