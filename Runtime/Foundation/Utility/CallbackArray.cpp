/*
 * Keeps fixed lists of function pointers in static storage, where null marks a free slot.
 */
#include "Runtime/Foundation/Utility/CallbackArray.h"

namespace
{
GlobalCallbacks s_GlobalCallbacks; // zero-initialised: every slot empty
} // namespace

void CallbackArray::Register(CallbackFunction function)
{
    for (CallbackFunction& slot : m_Callbacks)
    {
        // A function registered twice takes two slots and is called twice. A slot freed by
        // Unregister is filled again first, so call order can differ from the order of
        // registration.
        if (!slot)
        {
            slot = function;
            return;
        }
    }
}

void CallbackArray::Unregister(CallbackFunction function)
{
    for (CallbackFunction& slot : m_Callbacks)
    {
        if (slot == function)
            slot = nullptr;
    }
}

void CallbackArray::Invoke()
{
    // Each slot is read when its turn comes, so a callback that unregisters a later one keeps it
    // from being called in this pass.
    for (CallbackFunction slot : m_Callbacks)
    {
        if (slot)
            slot();
    }
}

void CallbackArray::Clear()
{
    for (CallbackFunction& slot : m_Callbacks)
        slot = nullptr;
}

GlobalCallbacks& GetGlobalCallbacks()
{
    return s_GlobalCallbacks;
}
