#include "Runtime/Mono/Embedding/InternalCallRegistry.h"

#include "Runtime/Mono/Embedding/MonoApi.h"

namespace
{
std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

namespace Scripting
{
void RegisterInternalCall(const char* name, const void* function)
{
    RegisteredNames().push_back(name);
    // Registered so the binding runs in the runtime's running state, as native code outside managed
    // calls does. A plainly added call runs in the collector-safe state, and the runtime calls the
    // bindings make (class lookups, object creation) then abort the process when they must wait for a
    // runtime lock another thread holds. The collector still stops a thread inside a binding.
    mono_dangerous_add_raw_internal_call(name, function);
}

const std::vector<std::string>& GetRegisteredInternalCallNames()
{
    return RegisteredNames();
}
} // namespace Scripting
