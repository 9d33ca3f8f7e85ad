#pragma once
// A binding file's registrations: one (internal-call name, native function) record per binding, in the
// file's order, handed to the runtime by RegisterInternalCalls. Names are registered exactly once per
// process, before any assembly loads.
#include <cstddef>

struct InternalCall
{
    const char* name;
    const void* function;
};

#define NORVO_BINDING(function) reinterpret_cast<const void*>(&function)

void RegisterInternalCalls(const InternalCall* calls, size_t count);

template <size_t N> void RegisterInternalCalls(const InternalCall (&calls)[N])
{
    RegisterInternalCalls(calls, N);
}
