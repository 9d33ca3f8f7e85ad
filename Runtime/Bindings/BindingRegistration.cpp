/*
 * Passes each name and function pair to the runtime in table order, unchecked.
 */
#include "Runtime/Bindings/BindingRegistration.h"

#include "Runtime/Mono/Embedding/InternalCallRegistry.h"

void RegisterInternalCalls(const InternalCall* calls, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Scripting::RegisterInternalCall(calls[i].name, calls[i].function);
}
