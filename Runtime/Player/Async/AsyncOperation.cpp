#include "Runtime/Player/Async/AsyncOperation.h"

#include "Runtime/Foundation/Threads/AtomicOps.h"
#include "Runtime/Objects/Core/PPtr.h"

AsyncOperation::~AsyncOperation() {}

void AsyncOperation::Retain()
{
    OSAtomicAdd32Barrier(1, &m_RefCount);
}

void AsyncOperation::Release()
{
    if (OSAtomicAdd32Barrier(-1, &m_RefCount) == 0)
        delete this;
}

void AsyncOperation::SetObjectCallback(DelayedFunction callback, Object* object, void* userData,
                                       CleanupFunction cleanup)
{
    m_Callback = callback;
    m_CallbackObject = object ? object->GetInstanceID() : 0;
    m_CallbackData = userData;
    m_CleanupCallback = cleanup;
}

void AsyncOperation::InvokeObjectCallback()
{
    if (!m_Callback)
        return;
    Object* object = PPtr<Object>::FromInstanceID(m_CallbackObject).Get();
    if (object)
        m_Callback(object, m_CallbackData);
    if (m_CleanupCallback)
        m_CleanupCallback(m_CallbackData);
    m_Callback = nullptr;
}

void AsyncOperation::CancelObjectCallback()
{
    if (!m_Callback)
        return;
    if (m_CleanupCallback)
        m_CleanupCallback(m_CallbackData);
    m_Callback = nullptr;
}
